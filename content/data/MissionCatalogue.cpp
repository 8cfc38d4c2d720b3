/*
 * Turns missions.json into mission records and rejects the document at the first problem. Load
 * checks the list's size, then has ReadQuest read each entry and watches for repeated names
 * itself, as that takes knowledge of the earlier entries. The name lists translate the text in the
 * file to enum values by position, so their order is part of the file format.
 */
#include "content/data/MissionCatalogue.h"

#include "content/data/DataFile.h"
#include "content/data/FieldReader.h"

#include <fmt/format.h>

#include <set>
#include <string>

namespace content {

namespace {

// Asks `name` for the values 0 to `count` - 1, so entry i of the result is the name of enum value
// i.
std::vector<std::string> Names(int count, const char* (*name)(int)) {
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i) {
        names.emplace_back(name(i));
    }
    return names;
}

const std::vector<std::string>& QuestTypeNames() {
    // ReadQuest casts a name's position to QuestType, so "path" becomes value 2. The order here
    // has to follow the enumerators.
    static const std::vector<std::string> names{"door", "personSalvage", "path", "fireExtinguishing"};
    return names;
}

const std::vector<std::string>& ComplexityNames() {
    // Built on the first call and then reused. The count limits what the file can say: a value
    // numbered 3 or higher would need a larger count before a mission could name it.
    static const std::vector<std::string> names = Names(3, [](int value) {
        return game::QuestSystem::ComplexityName(static_cast<game::QuestSystem::Complexity>(value));
    });
    return names;
}

const std::vector<std::string>& TypeNames() {
    static const std::vector<std::string> names = Names(7, [](int value) {
        return game::QuestSystem::TypeName(static_cast<game::QuestSystem::Type>(value));
    });
    return names;
}

const std::vector<std::string>& StatusNames() {
    // As with the other lists, a status is accepted only if its value lies below this count.
    static const std::vector<std::string> names = Names(4, [](int value) {
        return game::QuestSystem::QuestStatusName(static_cast<game::QuestSystem::QuestStatus>(value));
    });
    return names;
}

std::shared_ptr<game::Quest> ReadQuest(const engine::Json& json, std::size_t position, std::string& problem) {
    FieldReader reader(json, fmt::format("missions[{}]", position), problem);
    auto quest = std::make_shared<game::Quest>();
    // Choice writes a position as an int, so the enum fields are first read into these locals and
    // cast after the reads have succeeded.
    int questType = 0;
    int complexity = 0;
    int type = 0;
    // Stays in force when the entry has no "questStatus", since OptionalChoice then leaves it
    // untouched.
    int status = game::QuestSystem::newQuest;
    reader.Text("name", quest->name);
    reader.Int("questIndex", quest->questIndex, 1, MissionCatalogue::kMaxMissions);
    reader.Text("questTitle", quest->questTitle);
    reader.Text("taskTitle", quest->taskTitle);
    reader.Text("taskDescription", quest->taskDescription);
    reader.Choice("questType", questType, QuestTypeNames());
    reader.Choice("complexity", complexity, ComplexityNames());
    reader.Choice("type", type, TypeNames());
    reader.OptionalChoice("questStatus", status, StatusNames());
    reader.Int("iterations", quest->iterations, 1, 50);
    reader.Float("timeToSolve", quest->timeToSolve, 1.0f, 3600.0f);
    reader.Int("moneyReward", quest->moneyReward, 0, 1000000);
    reader.Int("reputationReword", quest->reputationReword, 0, 1000000);
    reader.Int("experienceReward", quest->experienceReward, 0, 1000000);
    if (!reader.ok()) {
        return nullptr;
    }
    // The entry at position 4 must carry the number 5. This rules out gaps and duplicates and
    // keeps mission k at entry k - 1.
    if (quest->questIndex != static_cast<int>(position) + 1) {
        reader.Fail("questIndex",
                    fmt::format("expected {} (missions are numbered in list order from 1), found {}",
                                position + 1, quest->questIndex));
        return nullptr;
    }
    quest->questType = static_cast<game::QuestSystem::QuestType>(questType);
    quest->complexity = static_cast<game::QuestSystem::Complexity>(complexity);
    quest->type = static_cast<game::QuestSystem::Type>(type);
    quest->questStatus = static_cast<game::QuestSystem::QuestStatus>(status);
    return quest;
}

} // namespace

DataResult<MissionCatalogue> MissionCatalogue::Load(const std::filesystem::path& folder) {
    DataResult<engine::Json> document = DataFile::Read(folder, kFileName);
    if (!document) {
        return DataResult<MissionCatalogue>::Fail(std::move(document.error));
    }
    std::string problem;
    FieldReader root(*document.value, "", problem);
    const engine::Json* list = nullptr;
    // `list` is looked at only after Array has succeeded; until then it is null.
    if (root.Array("missions", list) && list->size() > static_cast<std::size_t>(kMaxMissions)) {
        root.Fail("missions", fmt::format("at most {} missions fit the site names, found {}", kMaxMissions,
                                          list->size()));
    }
    MissionCatalogue catalogue;
    std::set<std::string> names;
    // Testing `problem` first matters on the first pass too: if the array was refused, `list` is
    // still null and must not be dereferenced.
    for (std::size_t i = 0; problem.empty() && i < list->size(); ++i) {
        std::shared_ptr<game::Quest> quest = ReadQuest((*list)[i], i, problem);
        // `insert` reports false when the name is already in the set. A non-null quest means that
        // `problem` is still empty, so the assignment overwrites no earlier message.
        if (quest && !names.insert(quest->name).second) {
            problem = fmt::format("missions[{}].name: \"{}\" is used twice; it is the mission's save key", i,
                                  quest->name);
        }
        // A null or repeated quest may be added here, but `problem` then ends the loop and the
        // catalogue is not returned.
        catalogue.quests.push_back(std::move(quest));
    }
    if (!problem.empty()) {
        return DataResult<MissionCatalogue>::Fail(DataFile::Problem(folder, kFileName, problem));
    }
    return DataResult<MissionCatalogue>::Ok(std::move(catalogue));
}

} // namespace content
