#include "window_e2e/GameRun.h"
#include "window_e2e/Picture.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

using window_testing::GameRun;
using window_testing::Picture;

namespace {

/// The run these pictures come from: the built-in player takes the first mission, and with a fixed
/// seed and a fixed frame step it is at the same place at the same game time in every run.
constexpr unsigned kSeed = 11;
/// A small window: the pictures need no more, and software GL draws it quickly.
constexpr const char* kWindow = "640x360";
/// The site picture is taken a second after the player, hose in hand, begins on the mission's first
/// fire (the tutorial has a "fire 1 out" too, hence the mission's start first): the jet is on the
/// burning bin and the site's HUD shows its water button. Counting from the milestones keeps the
/// moment when the drive gets faster or slower.
const std::vector<std::string> kAtTheSite{"--after", "mission started", "--after", "fire 1 out"};
constexpr double kAtTheSite_s = 1.0;
/// Game time at which the mission has begun but the truck still stands at the fire station, far from
/// the site: the city with its HUD, and no fire in view.
constexpr double kAtTheStation_s = 22.0;

/// Flame colours as the renderer draws them over the city: orange to pale yellow, strongly red over
/// green over blue. Brick stays below it (too dark, too blue); the suit lit by a fire nearby passes
/// too, which is why the site picture is checked where the jet lands rather than anywhere.
bool FlameColoured(float r, float g, float b) {
    return r > 0.7f && g > 0.4f * r && g < 0.9f * r && b < 0.55f * g;
}
/// The magenta of the HUD's marker over the mission site (and of its pin on the minimap), which
/// nothing else in the city wears.
bool SiteMagenta(float r, float g, float b) {
    return r > 0.75f && b > 0.55f && g < 0.4f;
}
/// The HUD's white text and button faces.
bool White(float r, float g, float b) {
    return r > 0.85f && g > 0.85f && b > 0.85f;
}

/// Both runs play side by side, so the suite takes as long as its longer run.
class CityScreenshotTest : public ::testing::Test {
protected:
    struct Shot {
        std::unique_ptr<GameRun> run;
        double at = 0.0;
        bool started = false;
        /// The picture once the run has ended, so several tests can look at one run.
        bool waited = false;
        std::optional<Picture> picture;

        std::filesystem::path file() const { return run->folder() / "shot.png"; }
    };

    static void SetUpTestSuite() {
        station_ = Begin("ff-window-station", kAtTheStation_s, {});
        site_ = Begin("ff-window-site", kAtTheSite_s, kAtTheSite);
    }
    static void TearDownTestSuite() {
        delete station_;
        delete site_;
        station_ = site_ = nullptr;
    }

    static Shot* Begin(const std::string& name, double at, const std::vector<std::string>& more) {
        auto* shot = new Shot{std::make_unique<GameRun>(name), at, false};
        std::vector<std::string> arguments{
            "--autoplay",          "--seed", std::to_string(kSeed),    "--window", kWindow, "--screenshot",
            shot->file().string(), "--at",   fmt::format("{:.2f}", at)};
        arguments.insert(arguments.end(), more.begin(), more.end());
        shot->started = shot->run->ready() && shot->run->Start(arguments);
        return shot;
    }
    /// The window's picture of `shot`, once its game has exited cleanly.
    static std::optional<Picture> Take(Shot& shot) {
        if (!shot.waited) {
            shot.waited = true;
            EXPECT_TRUE(shot.started) << "the game could not be started in " << shot.run->folder();
            const int status = shot.run->Wait();
            EXPECT_EQ(status, 0) << shot.run->LogTail();
            shot.picture = status == 0 ? Picture::Load(shot.file()) : std::nullopt;
        }
        return shot.picture;
    }

    /// Share of flame-coloured pixels in the city view below the HUD's top row.
    static float FlameAnywhere(const Picture& picture) {
        return picture.Share(picture.Part(0.0f, 0.3f, 1.0f, 1.0f), FlameColoured);
    }
    /// Share of flame-coloured pixels around and below the crosshair, where the jet meets the fire.
    static float FlameAtTheCrosshair(const Picture& picture) {
        return picture.Share(picture.Part(0.35f, 0.4f, 0.65f, 0.95f), FlameColoured);
    }
    /// Share of white in the HUD's mission timer, which counts down at the top centre.
    static float TimerShare(const Picture& picture) {
        return picture.Share(picture.Part(0.42f, 0.1f, 0.58f, 0.18f), White);
    }
    /// Share of white in the bottom-right corner, where the HUD puts its round action buttons.
    static float ActionButtonShare(const Picture& picture) {
        return picture.Share(picture.Part(0.75f, 0.55f, 1.0f, 1.0f), White);
    }

    /// Share of the site's magenta in the view below the minimap, where only the marker over the site
    /// can put it.
    static float SiteMarkerShare(const Picture& picture) {
        return picture.Share(picture.Part(0.0f, 0.36f, 1.0f, 1.0f), SiteMagenta);
    }

    static inline Shot* station_ = nullptr;
    static inline Shot* site_ = nullptr;
};

TEST_F(CityScreenshotTest, AtTheBurningSiteFlamesAndTheMissionHudAreDrawn) {
    const std::optional<Picture> picture = Take(*site_);
    ASSERT_TRUE(picture) << site_->run->LogTail();
    EXPECT_GT(FlameAtTheCrosshair(*picture), 0.03f);
    EXPECT_GT(TimerShare(*picture), 0.05f);
    EXPECT_GT(ActionButtonShare(*picture), 0.05f);
}

TEST_F(CityScreenshotTest, AtTheFireStationTheCityShowsNoFlames) {
    const std::optional<Picture> picture = Take(*station_);
    ASSERT_TRUE(picture) << station_->run->LogTail();
    EXPECT_LT(FlameAnywhere(*picture), 0.002f);
    EXPECT_GT(TimerShare(*picture), 0.05f);
    EXPECT_GT(ActionButtonShare(*picture), 0.05f);
}

TEST_F(CityScreenshotTest, AtTheFireStationTheSitesMarkerShowsTheWay) {
    const std::optional<Picture> picture = Take(*station_);
    ASSERT_TRUE(picture) << station_->run->LogTail();
    // The pin with its edge arrow covers about 0.3 % of the view at this size; flecks of a colour
    // met by chance stay far below that.
    EXPECT_GT(SiteMarkerShare(*picture), 0.001f);
}

} // namespace
