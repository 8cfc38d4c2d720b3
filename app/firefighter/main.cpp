/*
 * Turns the command line into an Options value and lets GameApp run with it, returning its status.
 * The parser is bound to the fields of that value, so parsing fills them directly, and rules
 * between options are declared here rather than tested later. Parsing errors and errors of the run
 * are caught separately because they are reported differently.
 */
#include "GameApp.h"
#include "Options.h"
#include "ServerAddress.h"
#include "autoplay/player/AutoplayDevice.h"

#include <CLI/CLI.hpp>

#include <iostream>

int main(int argc, char** argv) {
    app::Options options;
    CLI::App cli{"Firefighter: drive the fire truck, take the hose and put the city's fires out."};
    cli.add_flag("--headless", options.headless, "Run without a window or audio device");
    cli.add_flag("--verbose", options.verbose, "Also show the developers' log lines (debug level)");
    cli.add_option("--data-dir", options.dataDir, "Folder for the player's saved state");
    cli.add_option("--seed", options.seed, "Seed of the game's random numbers, for a repeatable run");
    cli.add_option("--seconds", options.seconds, "Stop after this many seconds of game time")
        ->check(CLI::PositiveNumber);
    // Kept so that --at and --after can name it as the option they depend on.
    CLI::Option* screenshot = cli.add_option("--screenshot", options.screenshot,
                                             "Write the window's picture to this PNG file and stop");
    cli.add_option("--at", options.screenshotAt,
                   "Game time in seconds of the --screenshot picture (default 0)")
        ->check(CLI::NonNegativeNumber)
        ->needs(screenshot);
    cli.add_option_function<std::string>(
           "--window", [&options](const std::string& text) { options.window = app::WindowSize::Parse(text); },
           "Size of the window's client area, as WIDTHxHEIGHT (for example 640x360)")
        ->check([](const std::string& text) {
            // The parser takes an empty string as accepted and anything else as the error text. So
            // 640x360 passes, while 32x32 is refused for being under 64. The check runs before the
            // callback above, which therefore parses text already known to be valid.
            return app::WindowSize::Parse(text) ? std::string()
                                                : "must be WIDTHxHEIGHT, each a whole number from 64 to 8192";
        });
    cli.add_flag("--multiplayer", options.multiplayer,
                 "Start a room server inside the game when none answers on loopback");
    cli.add_option("--server", options.server, "Room server to join, as HOST:PORT")
        ->check([](const std::string& text) {
            // Only checks the form: the field keeps the text, and GameApp parses it once more when
            // it applies it. A port of 0 is refused here.
            return app::ServerAddress::Parse(text) ? std::string()
                                                   : "must be HOST:PORT (a host name or IPv4 address, a "
                                                     "colon and a port from 1 to 65535)";
        });
    CLI::Option* autoplay = cli.add_flag("--autoplay", options.autoplay,
                                         "Let the built-in player play: the tutorial, then the missions");
    // Repeated uses are appended in the order given, and that order matters, since the milestones
    // are matched one after another.
    cli.add_option("--after", options.screenshotAfter,
                   "With --autoplay: --at counts from when the built-in player begins working toward this "
                   "milestone (for example \"fire 1 out\"); given again, each one is looked for after the "
                   "one before it (--after \"mission started\" --after \"fire 1 out\")")
        ->needs(autoplay)
        ->needs(screenshot);
    cli.add_option("--missions", options.missions,
                   "With --autoplay: how many missions to play after the tutorial (default 1)")
        ->check(CLI::PositiveNumber)
        ->needs(autoplay);
    cli.add_option_function<std::string>(
           "--input",
           [&options](const std::string& name) {
               const auto device = content::ParseAutoplayDevice(name);
               if (!device) {
                   // This error is a kind of ParseError, so throwing it from the callback ends up
                   // in the same handler as a failed check.
                   throw CLI::ValidationError("--input", "expected any, keyboard-mouse, touch or gamepad");
               }
               options.input = *device;
           },
           "With --autoplay: the device the built-in player plays with, only its events and at a "
           "person's pace: keyboard-mouse, touch or gamepad (default any: its own mix)")
        ->needs(autoplay);
    cli.add_flag(
        "--dev-keys", options.devKeys,
        "Turn on the developers' keyboard shortcuts (reload, force a win or a fail, money and levels)");
    cli.add_flag("--debug", options.debug,
                 "Show the debugging overlay in every scene: frame rate, time scale (Up and Down arrows) and "
                 "a scene reload button");
    // Kept apart from --autoplay because GameApp::Finish looks at the built-in player first, so
    // with both running the random player's result would be lost.
    cli.add_option("--monkey", options.monkey,
                   "Press random but plausible inputs for this many seconds of game time, failing on a "
                   "crash, a logged error, the player out of the world or a screen with no way out")
        ->check(CLI::PositiveNumber)
        ->excludes(autoplay);
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        // Asking for --help also arrives here as an exception; exit prints the right text and
        // gives 0 for help and a nonzero status for real errors.
        return cli.exit(error);
    }
    try {
        // The temporary GameApp is destroyed before main returns, and before the handler below
        // prints when Run throws. The options are moved from and must not be read afterwards.
        return app::GameApp(std::move(options)).Run();
    } catch (const std::exception& error) {
        std::cerr << "firefighter: " << error.what() << '\n';
        return 1;
    }
}
