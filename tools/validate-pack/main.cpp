// validate-pack [PACK_DIR]: checks a resource pack folder (default: the source tree's data/)
// and prints one line per problem; exits 1 when there is any, 2 when the folder is missing.
#include <cstdio>
#include <filesystem>

#include "packcheck/checks.h"

int main(int argc, char** argv) {
  namespace fs = std::filesystem;
  const fs::path pack = argc > 1 ? fs::path(argv[1]) : fs::path(PAWLETTE_SOURCE_DATA_DIR);
  if (!pawlette::packcheck::isFolder(pack)) {
    std::fprintf(stderr, "validate-pack: %s is not a folder\n", pack.string().c_str());
    return 2;
  }
  const auto report = pawlette::packcheck::validatePack(pack);
  for (const auto& p : report.problems()) std::printf("%s: %s\n", p.file.c_str(), p.message.c_str());
  std::printf("validate-pack: %d files checked in %s, %zu problem%s\n", report.filesChecked(), pack.string().c_str(),
              report.problems().size(), report.problems().size() == 1 ? "" : "s");
  return report.ok() ? 0 : 1;
}
