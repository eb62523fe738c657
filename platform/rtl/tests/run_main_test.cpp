/*
 * Runs small program bodies through runMain and checks what they leave behind: the returned code,
 * the order in which the exit procedures ran, and the text on the screen. The exit procedures
 * write to a shared log, and one of them also notes whether the screen already held text, which
 * pins the error message to a moment after they ran. The environment test builds its own machine
 * and runtime instead of using the fixture.
 */
#include "platform/rtl/run_main.h"
#include "platform/rtl/tests/rtl_fixture.h"
#include "platform/rtl/text_file.h"

namespace kv9::rtl::testing {
namespace {

class RunMainTest : public RtlTest {
 protected:
  std::vector<std::string> order;
  // Called again before each run: the loop over the cases expects exactly two entries every time,
  // so a run uses up what was registered.
  void registerExitProcs() {
    addExitProc([this] { order.push_back("first"); });
    addExitProc([this] {
      order.push_back("second, sees " + std::string(screen.empty() ? "no message" : "the message"));
    });
  }
};

TEST_F(RunMainTest, EveryEndRunsTheExitProceduresLastFirst) {
  struct Case {
    const char* name;
    std::function<void()> body;
    int code;
  };
  const Case cases[] = {
      {"normal end", [] {}, 0},
      {"halt", [] { halt(1); }, 1},
      {"INT 21h 4Ch",
       [this] {
         pc::Registers r;
         // AH = 4Ch is the DOS call that ends a program and AL = 07h its exit code, hence the
         // expected 7.
         r.ax = 0x4C07;
         machine.interrupt(0x21, r);
       },
       7},
  };
  for (const Case& c : cases) {
    order.clear();
    registerExitProcs();
    EXPECT_EQ(runMain(c.body), c.code) << c.name;
    EXPECT_EQ(order, (std::vector<std::string>{"second, sees no message", "first"})) << c.name;
  }
  EXPECT_TRUE(screen.empty());
}

TEST_F(RunMainTest, HeapExhaustionStopsWithError203AfterTheExitProcedures) {
  registerExitProcs();
  const int code = runMain([] {
    // Nothing is freed, so the blocks pile up until a request fails; that failure is the only way
    // out of the loop.
    for (;;) getMem(60000);
  });
  EXPECT_EQ(code, 203);
  EXPECT_EQ(order, (std::vector<std::string>{"second, sees no message", "first"}));
  // A search from the back that starts at 0 can match only there, so this tests for a prefix.
  EXPECT_EQ(screen.rfind("Runtime error 203 at run_main_test.cpp:", 0), 0u) << screen;
  EXPECT_NE(screen.find("(GetMem 60000)\r\n"), std::string::npos) << screen;
  EXPECT_NE(echoed.find("Runtime error 203 at "), std::string::npos);
}

TEST_F(RunMainTest, AnInputOutputErrorStopEndsWithTheDosCode) {
  const int code = runMain([] {
    TextFile f;
    f.assign("artikel.dat");
    f.reset();
  });
  EXPECT_EQ(code, 2);
  EXPECT_EQ(screen.rfind("Runtime error 2 at run_main_test.cpp:", 0), 0u) << screen;
  EXPECT_NE(screen.find("(Reset artikel.dat)"), std::string::npos) << screen;
}

TEST_F(RunMainTest, AnExitProcedureThatEndsTheProgramChangesTheCodeAndTheRestStillRun) {
  addExitProc([this] { order.push_back("last"); });
  // Registered last, so it runs first: its 201 replaces the 0 from halt.
  addExitProc([] { runError(201, "Range"); });
  EXPECT_EQ(runMain([] { halt(0); }), 201);
  EXPECT_EQ(order, std::vector<std::string>{"last"});
  EXPECT_NE(screen.find("Runtime error 201 at "), std::string::npos);
}

}  // namespace
}  // namespace kv9::rtl::testing

namespace kv9::rtl::testing {
namespace {

TEST(Environment, VariablesComeFromTheDosEnvironmentBlock) {
  pc::SharedDevices devices = pc::SharedDevices::createPrivate(pc::MachineProfile{}, pc::HostKind::Headless);
  pc::Machine machine{devices.block()};
  const kv9::tests::TempFolder folder("rtl-environment");
  dos::DosSettings settings;
  settings.rootFolder = folder.string();
  settings.comspec = "C:\\DOS\\COMMAND.COM";
  auto dos = dos::installDos(machine, settings);
  Runtime runtime(machine, *dos);
  EXPECT_EQ(environmentValue("COMSPEC"), "C:\\DOS\\COMMAND.COM");
  // A name that is only the beginning of an existing one must not match.
  EXPECT_EQ(environmentValue("COMSPE"), "");
  EXPECT_EQ(environmentValue("PATH"), "");
}

}  // namespace
}  // namespace kv9::rtl::testing
