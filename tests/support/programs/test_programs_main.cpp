// The main function of an executable that holds several test programs.
#include "support/programs/test_programs.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace kvtest {
namespace {

std::map<std::string, TestMain>& registered() {
    static std::map<std::string, TestMain> tests;
    return tests;
}

} // namespace

bool registerTestMain(const char* name, TestMain run) {
    if (!registered().emplace(name, run).second) {
        std::fprintf(stderr, "two tests are named %s\n", name);
        std::abort();
    }
    return true;
}

} // namespace kvtest

int main(int argc, char* argv[]) {
    const auto& tests = kvtest::registered();
    const auto found = argc > 1 ? tests.find(argv[1]) : tests.end();
    if (found == tests.end()) {
        std::fprintf(stderr, "usage: %s <test> [QtTest arguments]; the tests are:\n",
                     argc > 0 ? argv[0] : "tests");
        for (const auto& [name, run] : tests)
            std::fprintf(stderr, "  %s\n", name.c_str());
        return 2;
    }
    // The test sees the command line its own program would: its name first, then its arguments.
    std::vector<char*> args(argv + 1, argv + argc);
    args.push_back(nullptr);
    int count = argc - 1;
    return found->second(count, args.data());
}
