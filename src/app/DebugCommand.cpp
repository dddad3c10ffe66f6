/*
 * Runs the debug screen's buttons without showing a window. Parsing only fills a shared State with
 * the chosen command and its arguments; the returned function then calls Run, which makes its
 * refusals first and opens an engine on the store only after them. Run loads the debug scene,
 * steps it one frame, calls the controller method that matches the command and turns the
 * controller's log lines into output and an exit code.
 */
#include "app/DebugCommand.h"

#include <unistd.h>

#include <iostream>
#include <memory>

#include "app/AssetRoot.h"
#include "data/master/JsonManager.h"
#include "data/master/MasterData.h"
#include "debug/DebugMode.h"
#include "debug/DebugUIController.h"
#include "engine/Engine.h"
#include "engine/PreferenceStore.h"
#include "scenes/DebugScene.h"

namespace app {
namespace {

using Vesk::Debug::DebugUIController;

// CLI11 writes the options straight into these fields, so the object must outlive parsing. An
// empty run means that no debug command was given.
struct State {
  std::string command;
  int charaId = -1;
  bool withDependencies = false;
  bool yes = false;
  std::function<int()> run;
};

int Fail(const std::string& msg) {
  std::cerr << "yatai: " << msg << "\n";
  return 1;
}

// The question goes to stderr, which keeps stdout for the log lines. No terminal, end of input or
// an answer such as "Yes" or "YES" counts as a refusal.
bool Confirm(const std::filesystem::path& dir) {
  if (!::isatty(STDIN_FILENO)) return false;
  std::cerr << "Delete every key of the store in " << dir.string() << "? [y/N] ";
  std::string answer;
  if (!std::getline(std::cin, answer)) return false;
  return answer == "y" || answer == "Y" || answer == "yes";
}

int Run(const State& st, const std::filesystem::path& dir, bool debugAsked) {
  if (!debugAsked && !Vesk::Debug::DebugMode::IsEnabled())
    return Fail("yatai debug " + st.command +
                " rewrites the save; the debug tools are off in this build: add --debug");
  // With an error code, exists returns false instead of throwing, so a folder that cannot be
  // looked into ends in the same message as a missing store.
  std::error_code ec;
  if (!std::filesystem::exists(dir / engine::PreferenceStore::kFileName, ec))
    return Fail("there is no store in " + dir.string() +
                " (is --data-dir right?); yatai debug changes only an existing one");
  // The prompt comes last in the condition, so it appears for remove-all without --yes and for
  // nothing else.
  if (st.command == "remove-all" && !st.yes && !Confirm(dir))
    return Fail(::isatty(STDIN_FILENO) ? "nothing deleted"
                                       : "remove-all needs --yes when there is no terminal to ask");
  engine::EngineConfig cfg;
  try {
    cfg.assetRoot = FindAssetRoot(AssetSearch::ForThisProgram());
  } catch (const AssetsNotFound& e) {
    return Fail(e.what());
  }
  cfg.dataDir = dir;
  std::unique_ptr<engine::Engine> eng;
  // The engine throws when the store is locked, for example by a running game; the command then
  // ends with that message and no button is pressed.
  try {
    eng = std::make_unique<engine::Engine>(std::move(cfg));
    eng->RegisterScene(DebugUIController::DEBUG_SCENEFILE, BuildDebugScene);
    eng->LoadSceneNow(DebugUIController::DEBUG_SCENEFILE);
    eng->Frame(1.0f / 45);  // the screen's first frame fills its character list
  } catch (const std::exception& e) {
    return Fail(e.what());
  }
  auto* ui = eng->FindFirst<DebugUIController>();
  if (!ui) return Fail("the debug screen did not start");
  // The list is filled by the frame above, so an unknown ID can be refused only here, still before
  // any flag changes.
  if (st.command == "release-character" && !ui->charas.count(st.charaId))
    return Fail("there is no character " + std::to_string(st.charaId));
  bool failed = false;
  // The buttons' outcome is read from their log: one line starting with "error: " makes the exit
  // code 1, though the later lines are still printed.
  ui->onLogLine = [&failed](const std::string& line) {
    if (line.starts_with("error: ")) failed = true;
    std::cout << line << "\n";
  };
  const auto& c = st.command;
  if (c == "release-all") ui->ReleaseAllFlags();
  if (c == "release-before-ending") ui->ReleaseAllFlagsBeforeEnding();
  if (c == "release-character") {
    // ReleaseCharacterFlag takes no arguments, so the target and the switch must be set before it.
    ui->SetTargetCharaId(st.charaId);
    ui->SetDependencySwitch(st.withDependencies);
    ui->ReleaseCharacterFlag();
  }
  if (c == "dex") ui->DexDebugButton();
  if (c == "two-exit-events") ui->TwoExitEventDebugButton();
  if (c == "three-exit-events") ui->ThreeExitEventDebugButton();
  if (c == "three-endings") ui->ThreeEndingDebugButton();
  if (c == "remove-all") {
    ui->RemoveAllUserData();
    std::cout << "全データ削除\n";
  }
  // The engine goes before the exit code is chosen and while failed, which the log callback refers
  // to, still exists.
  eng.reset();
  return failed ? 1 : 0;
}

}  // namespace

std::function<int()> AddDebugCommand(CLI::App& cli,
                                     const std::function<std::filesystem::path()>& dataDir,
                                     const std::function<bool()>& debugAsked) {
  auto st = std::make_shared<State>();
  auto* debug = cli.add_subcommand("debug", "Rewrite the saved state for testing (debug tools)");
  debug->require_subcommand(1);
  debug->fallthrough();
  const struct {
    const char* name;
    const char* help;
  } plain[] = {
      {"release-all", "Every guest complete, every food released, the game cleared"},
      {"release-before-ending", "Everything but the first guest, who sits before its consultation"},
      {"dex", "Guest 3 just before its parting words, money 300000"},
      {"two-exit-events", "Guests 7 and 8 just before their parting words"},
      {"three-exit-events", "Guests 7, 6 and 8 just before their parting words"},
      {"three-endings", "Guests 0, 1 and 4 just before their endings"},
  };
  // Makes the parse callback for one command name. It only records what to run, because dataDir
  // and debugAsked give their final values after the whole command line is parsed.
  auto done = [st, dataDir, debugAsked](std::string name) {
    return [st, dataDir, debugAsked, name] {
      st->command = name;
      // Not st itself: the state would own itself and never be freed.
      st->run = [s = st.get(), dataDir, debugAsked] { return Run(*s, dataDir(), debugAsked()); };
    };
  };
  for (const auto& p : plain) debug->add_subcommand(p.name, p.help)->callback(done(p.name));
  auto* one =
      debug->add_subcommand("release-character", "One guest just before its consultation, seated");
  one->add_option("ID", st->charaId, "Character id")->required();
  one->add_flag("--with-dependencies", st->withDependencies,
                "Also complete the guests its ending needs");
  one->callback(done("release-character"));
  auto* remove = debug->add_subcommand("remove-all", "Delete every key of the store");
  remove->add_flag("--yes", st->yes, "Do not ask");
  remove->callback(done("remove-all"));
  // An empty filter returns all the subcommands, not just the parsed ones, so this loop has to
  // follow the last add_subcommand.
  for (auto* sub : debug->get_subcommands({})) sub->fallthrough();
  return [st] { return st->run ? st->run() : -1; };
}

}  // namespace app
