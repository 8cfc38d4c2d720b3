/*
 * Drives the clothing shop by focusing a control and pressing it, then checks slots, body models,
 * resistance totals, inventory and save against each other. StartShop builds the shop and runs a
 * frame, Open picks a category, and Press selects a slot in it, in that order. The focused control
 * matters: a second press on a slot buys or wears its item, while a selection made from a category
 * control does not. The closing cases start from a save with a damaged or doubled jacket entry and
 * expect a single worn jacket.
 */
#include "game/progression/CharacterCustomization.h"

#include "GarageScene.h"
#include "engine/core/Log.h"
#include "engine/math/QuaternionMath.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/EventSystem.h"
#include "game/progression/LockedSlotFlash.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

using game::CharacterPart_SO;
using game::GameManager;

namespace {

class CharacterCustomizationTest : public garage::GarageTest {
protected:
    // Holds the shop together with its slots and icons by category. StartShop replaces it as a
    // whole, so a Slot reference taken earlier belongs to the earlier shop.
    ClothingShop clothes;
    game::CharacterCustomization* shop = nullptr;

    // A record the shop is to restore must be saved before this call. A case that calls it in a
    // loop destroys the previous shop first.
    void StartShop() {
        clothes = BuildClothingShop();
        shop = clothes.shop;
        Frame();
    }

    // The category is looked up with at(), but i is a plain index and has to stay below
    // garage::kItemsPerCategory.
    game::Slot& SlotOf(CharacterPart_SO::Cloth cloth, int i) { return *clothes.slots.at(cloth)[i]; }

    /// A press on a slot's own button: the slot takes the focus, then selects.
    void Press(CharacterPart_SO::Cloth cloth, int i) {
        game::Slot& slot = SlotOf(cloth, i);
        // The focus comes first, because the shop looks at the focused control to decide whether a
        // repeated selection may buy or wear.
        engine::EventSystem::current().SetSelectedGameObject(slot.gameObject());
        slot.SelectCloth();
    }

    // Gives the focus to a control named as a category control before switching, so opening a
    // category never counts as a press on a slot. The worn item of that category becomes the
    // preview.
    void Open(CharacterPart_SO::Cloth cloth) {
        engine::SceneObject* control = Make(game::CharacterCustomization::kCategoryControl);
        engine::EventSystem::current().SetSelectedGameObject(control);
        shop->ChangeClothCategory(cloth);
    }

    // Counts over all categories. One worn item in each of the seven gives 7, so 8 would mean that
    // an old item kept its mark after a change.
    static int WornEntries() {
        int worn = 0;
        for (const game::ClothSaves& entry : game::SaveSystem::CreateOrGetSaves().clothSaves) {
            worn += entry.equiped ? 1 : 0;
        }
        return worn;
    }
};

TEST_F(CharacterCustomizationTest, FirstStartWearsItemZeroOfEveryCategoryWithItsTotals) {
    StartShop();
    const game::Inventory& inventory = *game::Inventory::Instance();
    // The inventory has a separate field for each category; this map pairs them with their
    // category so that one loop can check all seven.
    const std::map<CharacterPart_SO::Cloth, std::shared_ptr<CharacterPart_SO>> worn{
        {CharacterPart_SO::MASK, inventory.maskTemplate},
        {CharacterPart_SO::OXIGEN_CYLINDER, inventory.oxygen_cylinderTemplate},
        {CharacterPart_SO::HELMETS, inventory.helmetsTemplate},
        {CharacterPart_SO::TORSO, inventory.torsoTemplate},
        {CharacterPart_SO::LEGS, inventory.legsTemplate},
        {CharacterPart_SO::GLOVES, inventory.glovesTemplate},
        {CharacterPart_SO::BOOTS, inventory.bootsTemplate}};
    for (const auto& [cloth, record] : worn) {
        SCOPED_TRACE(cloth);
        // Compares pointers, so the inventory must hold the catalogue's own record and not an
        // equal copy.
        EXPECT_EQ(record, catalogue.at(cloth)[0]);
        EXPECT_EQ(SlotOf(cloth, 0).currentStatus, GameManager::EQUIPED);
        EXPECT_TRUE(SlotOf(cloth, 0).equipedBackground->activeSelf());
        EXPECT_FALSE(SlotOf(cloth, 0).moneyBackground->activeSelf());
        for (int i = 1; i < garage::kItemsPerCategory; ++i) {
            EXPECT_EQ(SlotOf(cloth, i).currentStatus, GameManager::CAN_BUY);
        }
        EXPECT_EQ(clothes.icons.at(cloth)->sprite, catalogue.at(cloth)[0]->Sprite());
        EXPECT_EQ(SlotOf(cloth, 0).descriptionTMP->color, game::CharacterCustomization::kWornColor);
    }
    // Seven item-0 records, jackets and trousers counted once despite their two body models.
    EXPECT_FLOAT_EQ(resistance->fireResistance, 70.0f);
    EXPECT_FLOAT_EQ(resistance->thermalInsulation, 35.0f);
    EXPECT_FLOAT_EQ(resistance->oxygenFiltering, 28.0f);
    EXPECT_FLOAT_EQ(resistance->oxygenReserve, 14.0f);
    // The shop's figure is a hundredth of the total: 70 becomes 0.7.
    EXPECT_FLOAT_EQ(shop->newFireResistance, 0.7f);
    // Jacket 0 is drawn on this model, while the cases with jacket 1 look at
    // Sk_Firefighter_NewTorso.
    EXPECT_EQ(BaseMapOf("Sk_Firefighter_Torso"), catalogue.at(CharacterPart_SO::TORSO)[0]->Texture());
    EXPECT_TRUE(Model("mask0")->activeSelf());
    EXPECT_EQ(WornEntries(), 7);
}

TEST_F(CharacterCustomizationTest, StartRestoresTheSavedWornItemOnBothBodyModels) {
    game::SaveSystem::SaveStandardCloth();
    game::SaveSystem::ClearEquipement();
    game::SaveSystem::SavePurchasedCloth(1, CharacterPart_SO::TORSO, GameManager::EQUIPED, 0);
    // Marks item 0 as worn in the six other categories, so that jacket 1 is the only departure
    // from the starting outfit. The loop relies on the category values running without a gap from
    // MASK to BOOTS.
    for (int c = CharacterPart_SO::MASK; c <= CharacterPart_SO::BOOTS; ++c) {
        if (c != CharacterPart_SO::TORSO) {
            game::SaveSystem::SavePurchasedCloth(0, static_cast<CharacterPart_SO::Cloth>(c),
                                                 GameManager::EQUIPED, 0);
        }
    }
    StartShop();
    const auto& jacket = catalogue.at(CharacterPart_SO::TORSO)[1];
    EXPECT_EQ(SlotOf(CharacterPart_SO::TORSO, 0).currentStatus, GameManager::BOUGHT);
    EXPECT_EQ(SlotOf(CharacterPart_SO::TORSO, 1).currentStatus, GameManager::EQUIPED);
    EXPECT_EQ(game::Inventory::Instance()->torsoTemplate, jacket);
    EXPECT_EQ(BaseMapOf("Sk_Firefighter_NewTorso"), jacket->Texture());
    // Six item-0 records give 60 and jacket 1 adds 20.
    EXPECT_FLOAT_EQ(resistance->fireResistance, 80.0f);
    EXPECT_TRUE(Model("Sk_Firefighter_NewTorso")->activeSelf());
}

TEST_F(CharacterCustomizationTest, ASecondPressBuysOrWearsButACategoryControlNeverBuys) {
    StartShop();
    GiveGold(1000);
    Open(CharacterPart_SO::TORSO);
    Press(CharacterPart_SO::TORSO, 1);
    game::Slot& jacket = SlotOf(CharacterPart_SO::TORSO, 1);
    EXPECT_EQ(jacket.currentStatus, GameManager::CAN_BUY) << "a first press only previews";
    EXPECT_TRUE(shop->buyButton->activeSelf());
    EXPECT_EQ(shop->priceTMP->text, "100");
    EXPECT_EQ(BaseMapOf("Sk_Firefighter_NewTorso"), jacket.Cloth().Texture()) << "previewed on the new model";

    engine::EventSystem::current().SetSelectedGameObject(
        Make(game::CharacterCustomization::kCategoryControl));
    // Jacket 1 is already previewed, so this is a repeated selection, but the focus is on a
    // category control. Neither the status nor the gold may change.
    shop->SelectCloth(1);
    EXPECT_EQ(jacket.currentStatus, GameManager::CAN_BUY);
    EXPECT_EQ(menu->gold, 1000);

    // The focus is back on the slot, so this repeated selection buys: 1000 - 100 leaves 900.
    Press(CharacterPart_SO::TORSO, 1);
    EXPECT_EQ(jacket.currentStatus, GameManager::EQUIPED) << "bought and worn at once";
    EXPECT_EQ(menu->gold, 900);
    EXPECT_EQ(SlotOf(CharacterPart_SO::TORSO, 0).currentStatus, GameManager::BOUGHT);
    EXPECT_FALSE(shop->buyButton->activeSelf());

    // The first press on an owned jacket only previews it and offers goNextButton; the second one
    // below wears it.
    Press(CharacterPart_SO::TORSO, 0);
    EXPECT_TRUE(shop->goNextButton->activeSelf()) << "owned but not worn";
    Press(CharacterPart_SO::TORSO, 0);
    EXPECT_EQ(SlotOf(CharacterPart_SO::TORSO, 0).currentStatus, GameManager::EQUIPED);
    EXPECT_EQ(jacket.currentStatus, GameManager::BOUGHT);
    EXPECT_EQ(menu->gold, 900) << "wearing an owned item costs nothing";
    EXPECT_EQ(game::Inventory::Instance()->torsoTemplate, catalogue.at(CharacterPart_SO::TORSO)[0]);
    // Back to 70 from 80: the jacket taken off has to leave the total, or its 20 would still be
    // counted beside the 10 of jacket 0.
    EXPECT_FLOAT_EQ(resistance->fireResistance, 70.0f);
}

TEST_F(CharacterCustomizationTest, BuyingPastAnUnownedItemFlashesItAndBuysNothing) {
    StartShop();
    // Ample gold, so the refusal has to come from item 1 not being owned.
    GiveGold(100000);
    Open(CharacterPart_SO::BOOTS);
    Press(CharacterPart_SO::BOOTS, 2);
    shop->BuyCloth();
    EXPECT_EQ(SlotOf(CharacterPart_SO::BOOTS, 2).currentStatus, GameManager::CAN_BUY);
    EXPECT_EQ(menu->gold, 100000);
    EXPECT_TRUE(shop->previousPurchaseWasntBought->activeSelf());
    // The slot before the selected one, which has to be bought first and is therefore the one that
    // flashes.
    engine::Image* before = SlotOf(CharacterPart_SO::BOOTS, 1).GetComponent<engine::Image>();
    EXPECT_EQ(shop->imageForLerp.Get(), before);

    float brightest = 0.0f;
    // Runs until the flash ends by itself, but for no more than 200 frames of 0.02 s, or 4 s, so a
    // flash that never stops fails the check below instead of hanging the test.
    for (int step = 0; step < 200 && shop->lerpBuyButtonColorChanger; ++step) {
        Frame(0.02f);
        // The peak is sampled on every frame, because the colour is back at its base value once
        // the loop is over.
        brightest = std::max(brightest, before->color.r);
    }
    EXPECT_FALSE(shop->lerpBuyButtonColorChanger) << "the flash ends";
    EXPECT_GT(brightest, game::LockedSlotFlash::kTurnRed);
    EXPECT_EQ(before->color, game::LockedSlotFlash::kBaseColor);
}

TEST_F(CharacterCustomizationTest, TheExactPriceBuysAndOneCoinLessChangesNothing) {
    // The gloves cost 100: with 100 coins they are bought and 0 remains, with 99 the purchase is
    // refused and 99 remains.
    const struct {
        int gold;
        GameManager::PartStatus status;
        int balance;
    } cases[] = {{100, GameManager::EQUIPED, 0}, {99, GameManager::CAN_BUY, 99}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.gold);
        // The first row buys these gloves, so its record is cleared before the second row starts.
        engine::PlayerPrefs::DeleteAll();
        StartShop();
        GiveGold(c.gold);
        Open(CharacterPart_SO::GLOVES);
        Press(CharacterPart_SO::GLOVES, 1);
        // Taken after the preview and just before BuyCloth, so a difference can only come from the
        // refused purchase.
        const std::string before = Stored();
        shop->BuyCloth();
        EXPECT_EQ(SlotOf(CharacterPart_SO::GLOVES, 1).currentStatus, c.status);
        EXPECT_EQ(menu->gold, c.balance);
        EXPECT_EQ(game::SaveSystem::CreateOrGetSaves().gold, c.balance);
        if (c.status == GameManager::CAN_BUY) {
            EXPECT_EQ(Stored(), before);
        }
        // The next row builds another shop, so this one is destroyed and a frame run first.
        engine::Destroy(shop->gameObject());
        Frame();
    }
}

TEST_F(CharacterCustomizationTest, AfterBuyingTheSaveMarksOnlyTheNewItemWorn) {
    StartShop();
    GiveGold(500);
    Open(CharacterPart_SO::HELMETS);
    Press(CharacterPart_SO::HELMETS, 1);
    shop->BuyCloth();
    const game::ClothSaves bought = game::SaveSystem::FindSavedCloth(1, CharacterPart_SO::HELMETS);
    const game::ClothSaves previous = game::SaveSystem::FindSavedCloth(0, CharacterPart_SO::HELMETS);
    EXPECT_TRUE(bought.purchased && bought.equiped);
    EXPECT_TRUE(previous.purchased);
    EXPECT_FALSE(previous.equiped);
    // Still 7: the worn mark moved from helmet 0 to helmet 1 and none was added.
    EXPECT_EQ(WornEntries(), 7);
    EXPECT_FALSE(Model("helmet0")->activeSelf());
    EXPECT_TRUE(Model("helmet1")->activeSelf());
    EXPECT_EQ(game::Inventory::Instance()->helmetsTemplate, catalogue.at(CharacterPart_SO::HELMETS)[1]);
    // Helmet 1 replaces helmet 0 in the totals: 70 - 10 + 20 gives 80, and the oxygen reserve
    // rises by one from 14.
    EXPECT_FLOAT_EQ(resistance->fireResistance, 80.0f);
    EXPECT_FLOAT_EQ(resistance->oxygenReserve, 15.0f);
}

TEST_F(CharacterCustomizationTest, OnlyHelmetsFromPositionThreePreviewOnTheSharedHelmetModel) {
    StartShop();
    Open(CharacterPart_SO::HELMETS);
    // Kept so that the preview of position 2 can be shown to leave the shared model's texture
    // alone.
    const std::shared_ptr<engine::Texture> untouched = BaseMapOf("helmet05");
    Press(CharacterPart_SO::HELMETS, 2);
    EXPECT_EQ(BaseMapOf("helmet05"), untouched);
    EXPECT_TRUE(Model("helmet2")->activeSelf());
    // Position 3 is the first to use helmet05: its texture goes onto that model, and the separate
    // model of position 2 is hidden.
    Press(CharacterPart_SO::HELMETS, 3);
    EXPECT_EQ(BaseMapOf("helmet05"), catalogue.at(CharacterPart_SO::HELMETS)[3]->Texture());
    EXPECT_FALSE(Model("helmet2")->activeSelf());

    shop->BackToCategories();
    // Going back puts the worn helmet's texture on the shared model too, although item 0 is shown
    // on helmet0.
    EXPECT_EQ(BaseMapOf("helmet05"), catalogue.at(CharacterPart_SO::HELMETS)[0]->Texture())
        << "going back restores the worn look";
    EXPECT_TRUE(Model("helmet0")->activeSelf());
    EXPECT_FALSE(shop->buyButton->activeSelf());
    EXPECT_TRUE(shop->generalEquipment->activeSelf());
}

TEST_F(CharacterCustomizationTest, EnteringAndLeavingSwitchesViewsAndLeavingStoresEverySlot) {
    StartShop();
    auto* body = firefighter->AddComponent<engine::BoxCollider>();
    // Called directly with the firefighter's collider, so the case does not depend on the physics
    // step to report the contact.
    shop->OnTriggerEnter(*body);
    EXPECT_TRUE(shop->frameSlots);
    EXPECT_TRUE(shop->characterSelection->activeSelf());
    EXPECT_FALSE(shop->playerRoaming->activeSelf());
    EXPECT_TRUE(shop->cam_Character->gameObject()->activeSelf());
    EXPECT_FALSE(menu->clothesMark->activeSelf());
    EXPECT_NEAR(engine::QuaternionMath::EulerAngles(firefighter->transform()->rotation()).y, 270.0f, 1e-3f);

    shop->ExitMenu();
    EXPECT_FALSE(shop->frameSlots);
    EXPECT_FALSE(shop->characterSelection->activeSelf());
    EXPECT_TRUE(shop->playerRoaming->activeSelf());
    EXPECT_FALSE(shop->cam_Character->gameObject()->activeSelf());
    EXPECT_TRUE(menu->clothesMark->activeSelf());
    const game::SaveData saves = game::SaveSystem::CreateOrGetSaves();
    // The starting record holds only the seven worn items. Leaving writes an entry for every slot,
    // including items that are neither owned nor worn.
    EXPECT_EQ(saves.clothSaves.size(), 7u * garage::kItemsPerCategory);
    for (int c = CharacterPart_SO::MASK; c <= CharacterPart_SO::BOOTS; ++c) {
        for (int i = 0; i < garage::kItemsPerCategory; ++i) {
            const auto found =
                std::find_if(saves.clothSaves.begin(), saves.clothSaves.end(),
                             [&](const game::ClothSaves& e) { return e.index == i && e.cloth == c; });
            // An assertion, because found is dereferenced below and must not be the end iterator.
            ASSERT_NE(found, saves.clothSaves.end()) << c << "." << i;
            EXPECT_EQ(found->purchased, i == 0);
            EXPECT_EQ(found->equiped, i == 0);
        }
    }
}

TEST_F(CharacterCustomizationTest, TheCylinderTurnsTheCameraToTheBackUntilGoingBack) {
    StartShop();
    Open(CharacterPart_SO::OXIGEN_CYLINDER);
    EXPECT_TRUE(shop->cameraOnBack);
    EXPECT_FLOAT_EQ(shop->camFreeLook->xAxis.value, 180.0f);
    // The camera's target sits at jacket height while the cylinder is in view, and going back
    // returns it to the height for helmet and mask.
    EXPECT_FLOAT_EQ(shop->cameraLookingObject->localPosition().y, shop->cameraJacketYPos);
    shop->BackToCategories();
    EXPECT_FALSE(shop->cameraOnBack);
    EXPECT_FLOAT_EQ(shop->cameraLookingObject->localPosition().y, shop->cameraHelmetAdnMaskYPos);
}

} // namespace

namespace {

// One way of damaging a save. The name labels the case in the test report and the function edits
// the record in place.
struct DamagedWornSave {
    const char* name;
    /// Turns the starting record into one without a usable worn jacket.
    std::function<void(game::SaveData&)> damage;
};

class MissingWornItemTest : public CharacterCustomizationTest,
                            public testing::WithParamInterface<DamagedWornSave> {};

TEST_P(MissingWornItemTest, TheCategoryWearsItsFirstItemAndIsSavedSo) {
    game::SaveSystem::SaveStandardCloth();
    // A local copy: the damage reaches the shop only through the SaveData call, which has to come
    // before StartShop.
    game::SaveData saves = game::SaveSystem::CreateOrGetSaves();
    GetParam().damage(saves);
    game::SaveSystem::SaveData(saves);

    // Opened before the shop starts, so that the message about the missing jacket is captured.
    engine::LogCapture log;
    StartShop();
    const game::Inventory& inventory = *game::Inventory::Instance();
    EXPECT_EQ(inventory.torsoTemplate, catalogue.at(CharacterPart_SO::TORSO)[0]);
    // One damaged jacket entry must not cost the other six categories their worn item.
    for (const auto& worn :
         {inventory.maskTemplate, inventory.oxygen_cylinderTemplate, inventory.helmetsTemplate,
          inventory.legsTemplate, inventory.glovesTemplate, inventory.bootsTemplate}) {
        EXPECT_NE(worn, nullptr);
    }
    EXPECT_EQ(SlotOf(CharacterPart_SO::TORSO, 0).currentStatus, GameManager::EQUIPED);
    EXPECT_EQ(BaseMapOf("Sk_Firefighter_Torso"), catalogue.at(CharacterPart_SO::TORSO)[0]->Texture());
    // The same totals as an undamaged start, so the fallback jacket is counted exactly once and
    // the damaged entry adds nothing.
    EXPECT_FLOAT_EQ(resistance->fireResistance, 70.0f);
    EXPECT_FLOAT_EQ(resistance->oxygenReserve, 14.0f);
    const game::ClothSaves saved = game::SaveSystem::FindSavedCloth(0, CharacterPart_SO::TORSO);
    // The repaired entry is both owned and worn, also in the case where the record had it worn but
    // not owned.
    EXPECT_TRUE(saved.purchased);
    EXPECT_TRUE(saved.equiped);
    EXPECT_EQ(log.Count("no worn item in TORSO"), 1);
    // Opening the category relies on a worn slot; it must preview without trouble.
    Open(CharacterPart_SO::TORSO);
    EXPECT_EQ(shop->previewSlot.Get(), &SlotOf(CharacterPart_SO::TORSO, 0));
}

INSTANTIATE_TEST_SUITE_P(DamagedSaves, MissingWornItemTest,
                         testing::Values(DamagedWornSave{"entry missing",
                                                         [](game::SaveData& s) {
                                                             // Removes every jacket entry, so the save has
                                                             // nothing at all for this category.
                                                             std::erase_if(s.clothSaves,
                                                                           [](const game::ClothSaves& e) {
                                                                               return e.cloth ==
                                                                                      CharacterPart_SO::TORSO;
                                                                           });
                                                         }},
                                         DamagedWornSave{"index not in the catalogue",
                                                         [](game::SaveData& s) {
                                                             for (game::ClothSaves& e : s.clothSaves) {
                                                                 if (e.cloth == CharacterPart_SO::TORSO) {
                                                                     // Valid indices end at garage::kItemsPerCategory -
                                                                     // 1, so no jacket has this one although the entry is
                                                                     // still marked as worn.
                                                                     e.index = garage::kItemsPerCategory + 5;
                                                                 }
                                                             }
                                                         }},
                                         DamagedWornSave{"category out of range",
                                                         [](game::SaveData& s) {
                                                             for (game::ClothSaves& e : s.clothSaves) {
                                                                 if (e.cloth == CharacterPart_SO::TORSO) {
                                                                     // Outside the range MASK to BOOTS. The jacket
                                                                     // category loses its entry, and the shop also has to
                                                                     // get past one that belongs to no category.
                                                                     e.cloth = 40;
                                                                 }
                                                             }
                                                         }},
                                         DamagedWornSave{"worn but not owned",
                                                         [](game::SaveData& s) {
                                                             for (game::ClothSaves& e : s.clothSaves) {
                                                                 if (e.cloth == CharacterPart_SO::TORSO) {
                                                                     // The worn mark stays, so ownership and wear
                                                                     // contradict each other.
                                                                     e.purchased = false;
                                                                 }
                                                             }
                                                         }}),
                         [](const testing::TestParamInfo<DamagedWornSave>& info) {
                             // GoogleTest does not allow spaces in these names, so "entry missing"
                             // becomes entry_missing.
                             std::string name = info.param.name;
                             std::replace(name.begin(), name.end(), ' ', '_');
                             return name;
                         });

TEST_F(CharacterCustomizationTest, TwoWornItemsInASaveAreCountedOnce) {
    game::SaveSystem::SaveStandardCloth();
    // Added beside the standard jacket 0 without clearing its worn mark, so the save holds two
    // worn jackets.
    game::SaveSystem::SavePurchasedCloth(2, CharacterPart_SO::TORSO, GameManager::EQUIPED, 0);
    StartShop();
    // Only jacket 2 stays worn. Jacket 0 drops to owned, and its 10 must not be in the total
    // below.
    EXPECT_EQ(SlotOf(CharacterPart_SO::TORSO, 0).currentStatus, GameManager::BOUGHT);
    EXPECT_EQ(SlotOf(CharacterPart_SO::TORSO, 2).currentStatus, GameManager::EQUIPED);
    // Six item-0 records (10 each) and jacket 2 (30).
    EXPECT_FLOAT_EQ(resistance->fireResistance, 90.0f);
}

} // namespace
