// Timed sequences on the virtual clock: passes and loops, pauses, stops and restarts.
#include <gtest/gtest.h>

#include <cmath>

#include "core/booksystem/actionsmanager.h"
#include "core/config.h"
#include "engine/system/log.h"
#include "tests/app/core/booksystem/actionsfixture.h"

using actions_test::ActionsApp;

namespace {

// A task that writes its letter: the recorder "rec" is told to go to that page.
std::string task(const std::string& letter, double time) {
  return "<task time=\"" + std::to_string(static_cast<int>(time)) + "\" actions=\"x:(gotoPage,[rec],[" + letter + "])\"/>";
}
const std::string kPause = R"(<task actions="pause"/>)";

struct SequenceApp : ActionsApp {
  SequenceApp(const std::string& sequences) {
    bind(R"(<item type="recorder" id="rec" left="100" top="100"/>)");
    this->sequences(sequences);
    start = app->nowMs();
  }
  // Frame by frame for ms: each task run as letter@ms since the sequence app began, to the
  // frame (timers fire at the first frame that reaches them).
  std::vector<std::string> run(double ms) {
    std::vector<std::string> out;
    const double end = app->nowMs() + ms;
    while (app->nowMs() < end) {
      app->frame();
      for (const auto& line : taken()) out.push_back(stamp(line));
    }
    return out;
  }
  std::vector<std::string> play(const std::string& id) {
    manager->playSequence(id);
    std::vector<std::string> out;
    for (const auto& line : taken()) out.push_back(stamp(line));
    return out;
  }
  std::string stamp(const std::string& line) {
    // Whole tenths of a second: a frame is a third of one.
    return line.substr(line.rfind(' ') + 1) + "@" + std::to_string(static_cast<int>(std::lround((app->nowMs() - start) / 100)));
  }
  double start = 0;
};

using Lines = std::vector<std::string>;

TEST(Sequences, PassesFollowTheLoopCount) {
  struct Case {
    const char* loop;  // nullptr: no attribute
    Lines lines;
  };
  const Case cases[] = {
      {nullptr, {"A@0", "B@2"}},
      {"1", {"A@0", "B@2"}},
      {"many", {"A@0", "B@2"}},
      // Each new pass begins task 1's time after the pass before.
      {"3", {"A@0", "B@2", "A@3", "B@5", "A@6", "B@8"}},
  };
  for (const auto& c : cases) {
    const std::string loop = c.loop ? std::string(" loop=\"") + c.loop + "\"" : "";
    SequenceApp t("<sequence id=\"s\"" + loop + ">" + task("A", 100) + task("B", 200) + "</sequence>");
    auto lines = t.play("s");
    for (const auto& l : t.run(2000)) lines.push_back(l);
    EXPECT_EQ(lines, c.lines) << (c.loop ? c.loop : "none");
    EXPECT_EQ(t.manager->getSequence("s")->pCurrentLoop, 1) << "ready for the next start";
  }
}

TEST(Sequences, AnEndlessSequenceRunsUntilStoppedAndAStopRewinds) {
  SequenceApp t(R"(<sequence id="s" loop="0">)" + task("A", 300) + task("B", 200) + "</sequence>");
  EXPECT_EQ(t.play("s"), (Lines{"A@0"}));
  EXPECT_EQ(t.run(900), (Lines{"B@2", "A@5", "B@7"}));
  t.manager->stopSequence("s");
  EXPECT_TRUE(t.run(1000).empty());
  // A stopped sequence starts again from its first task.
  EXPECT_EQ(t.play("s"), (Lines{"A@19"}));
  t.manager->playSequence("s");  // running: no restart
  EXPECT_EQ(t.run(300), (Lines{"B@21"}));
}

TEST(Sequences, AStopAlsoStartsThePassesOver) {
  SequenceApp t(R"(<sequence id="s" loop="2">)" + task("A", 100) + task("B", 100) + "</sequence>");
  t.play("s");
  EXPECT_EQ(t.run(250), (Lines{"B@1", "A@2"}));  // into the second pass
  t.manager->stopSequence("s");
  EXPECT_EQ(t.manager->getSequence("s")->pCurrentLoop, 1);
  t.run(1000);
  auto lines = t.play("s");
  for (const auto& l : t.run(2000)) lines.push_back(l);
  EXPECT_EQ(lines, (Lines{"A@13", "B@14", "A@15", "B@16"})) << "two whole passes again";
}

TEST(Sequences, PausesSplitASequenceIntoStretches) {
  SequenceApp t(R"(<sequence id="s">)" + task("A", 100) + kPause + task("B", 500) + "</sequence>");
  EXPECT_EQ(t.play("s"), (Lines{"A@0"}));
  EXPECT_TRUE(t.run(1000).empty()) << "waiting on the pause";
  t.manager->stopSequence("s");  // a sequence waiting on a pause keeps its place
  // The next start steps over the pause and runs B at once, ignoring its time.
  EXPECT_EQ(t.play("s"), (Lines{"B@10"}));
  EXPECT_TRUE(t.run(1000).empty()) << "one pass";
  EXPECT_EQ(t.play("s"), (Lines{"A@20"}));
}

TEST(Sequences, APassEndsWaitingOnAFirstTaskThatIsAPause) {
  SequenceApp t(R"(<sequence id="s" loop="0">)" + kPause + task("A", 100) + task("B", 100) + "</sequence>");
  EXPECT_EQ(t.play("s"), (Lines{"A@0"}));
  EXPECT_EQ(t.run(1000), (Lines{"B@1"}));
  EXPECT_EQ(t.play("s"), (Lines{"A@10"}));
  EXPECT_EQ(t.run(1000), (Lines{"B@11"}));
}

TEST(Sequences, APauseAsTheLastTaskWarnsAndRewinds) {
  engine::log::Capture log;
  SequenceApp t(R"(<sequence id="s">)" + task("A", 0) + kPause + "</sequence>");
  EXPECT_EQ(t.play("s"), (Lines{"A@0"}));
  EXPECT_TRUE(t.play("s").empty());
  EXPECT_TRUE(log.contains("Warning: Last task of a sequence cannot be pause"));
  EXPECT_EQ(t.play("s"), (Lines{"A@0"})) << "back at the start, not stuck past the end";
}

TEST(Sequences, UnknownIdsEmptySequencesAndReplacedIds) {
  engine::log::Capture log;
  SequenceApp t(R"(<sequence id="empty"/><sequence id="s">)" + task("A", 0) + R"(</sequence><sequence id="s">)" +
                task("B", 0) + "</sequence>");
  t.manager->playSequence("nosuch");
  t.manager->stopSequence("nosuch");
  EXPECT_EQ(log.lines(), (Lines{"Sequence doesn't exist nosuch", "Sequence doesn't exist nosuch"}));
  EXPECT_EQ(t.manager->getSequencesId(), (Lines{"s"})) << "a sequence without tasks is not kept";
  EXPECT_EQ(t.play("s"), (Lines{"B@0"})) << "the later sequence of an id replaces the earlier";
}

TEST(Sequences, TaskRulesAndTheStartsTheyMake) {
  // A task's rule without ids does nothing; "[]" runs a manager callback once; a task that
  // starts its own sequence is ignored, one that starts another starts it.
  SequenceApp t(R"~(<sequence id="s"><task time="0" actions="x:(gotoPage);x:(playSequence,[],[s]);x:(playSequence,[],[t])"/>)~"
                R"(</sequence><sequence id="t">)" + task("T", 100) + "</sequence>");
  t.play("s");
  EXPECT_EQ(t.run(500), (Lines{}));
  EXPECT_EQ(t.manager->getSequence("t")->pTimer, 0u) << "t ran its one task at once and ended";
  SequenceApp u(R"~(<sequence id="s"><task time="0" actions="x:(playSequence,[],[t])"/></sequence><sequence id="t">)~" +
                task("T", 100) + task("U", 100) + "</sequence>");
  EXPECT_EQ(u.play("s"), (Lines{"T@0"}));
  EXPECT_EQ(u.run(500), (Lines{"U@1"}));
}

TEST(Sequences, InEditingModeEachTaskIsAnnounced) {
  SequenceApp t(R"(<sequence id="s">)" + task("A", 0) + kPause + task("B", 0) + "</sequence>");
  pawlette::gConfig->pEditingMode = true;
  Lines heard;
  t.app->events().addEventListener("nextSequenceTask", [&](const engine::Event& e) {
    heard.push_back(e.text("sequence") + " " + std::to_string(static_cast<int>(e.number("index"))) + " " + e.text("task"));
    return false;
  });
  t.play("s");
  t.play("s");
  EXPECT_EQ(heard, (Lines{"s 1 x:(gotoPage,[rec],[A])", "s 2 pause", "s 2 pause", "s 3 x:(gotoPage,[rec],[B])"}));
  pawlette::gConfig->pEditingMode = false;
}

}  // namespace
