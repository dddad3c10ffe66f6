/*
 * Turns one script into an exit code: the script is parsed in full before a simulator exists, and
 * any standard exception from either stage becomes a message on err and a 1.
 */
#include "sim/SimMain.h"

#include "sim/Scenario.h"
#include "sim/Simulator.h"

namespace sim {

int RunScript(const std::filesystem::path& script,
              const std::optional<std::filesystem::path>& dataDir,
              const std::filesystem::path& assetRoot, std::ostream& out, std::ostream& err,
              bool verbose, const std::string& locale) {
  try {
    const Scenario scenario = LoadScenarioFile(script);
    Simulator simulator(
        {.assetRoot = assetRoot, .dataDir = dataDir, .verbose = verbose, .locale = locale});
    simulator.notes = &err;
    simulator.Run(scenario, out);
    return 0;
  } catch (const std::exception& e) {
    // Dumps written before the failure go out ahead of the error text.
    out.flush();
    err << "yatai sim: " << script.string() << ": " << e.what() << "\n";
    return 1;
  }
}

}  // namespace sim
