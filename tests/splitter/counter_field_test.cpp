/*
 * Checks a number field drawn on the screen, with kv::formatUsing as the reference for its text.
 * show() has to put each value on the screen at once, while count() may lag behind until a frame
 * is presented, flush() is called or the field is destroyed.
 */
#include "splitter/counter_field.h"

#include <gtest/gtest.h>

#include "splitter/print_using.h"
#include "splitter_fixture.h"

namespace {

using CounterFieldTest = SplitterTest;

TEST_F(CounterFieldTest, ScreenAlwaysShowsTheWholeFormattedNumber) {
  // Up across every change of width and separator, then down again.
  struct Run {
    std::int64_t from, to;
  };
  const Run runs[] = {{0, 1205},          {9990, 10012},   {10012, 9990},
                      {99990, 100012},    {100012, 99990}, {999990, 1000012},
                      {1000012, 999990},  {1205, -3},      {10009990, 10010012},
                      {10010012, 9999990}};
  kv::CounterField counter(16, 28, kv::counterPicture, 0x1F);
  for (const Run& run : runs) {
    // The end is inclusive in both directions: {1205, -3} steps down by 1 and stops at -4, so -3
    // is still shown.
    const std::int64_t step = run.to > run.from ? 1 : -1;
    for (std::int64_t v = run.from; v != run.to + step; v += step) {
      counter.show(v);
      const std::string expected = kv::formatUsing(kv::counterPicture, v);
      ASSERT_EQ(screen().text(16, 28, static_cast<int>(expected.size())), expected) << v;
    }
  }
}

TEST_F(CounterFieldTest, CountedValueStandsOnEveryFrameShownAndAtTheEnd) {
  backend().clockStep = 1;  // every frame offered is shown
  std::int64_t counted = 0;
  int shown = 0;
  const auto field = [](const Screen& frame, std::int64_t value) {
    const std::string expected = kv::formatUsing(kv::counterPicture, value);
    return frame.text(16, 28, expected.size()) == expected;
  };
  backend().onPresent = [&](const Screen& frame, double) {
    ++shown;
    EXPECT_TRUE(field(frame, counted)) << counted;
  };
  {
    kv::CounterField counter(16, 28, kv::counterPicture, 0x1F);
    // The frame callback reads counted by reference, so the variable has to hold the new value
    // before count() runs. The loop leaves it at 8'999, which is the value counted last.
    for (counted = 20'000; counted >= 9'000; --counted) counter.count(counted);
    EXPECT_GE(shown, 2);
    counter.flush();
    EXPECT_TRUE(field(screen(), 9'000));
    counter.count(8'999);
  }
  EXPECT_TRUE(field(screen(), 8'999));  // written when the field went
}

}  // namespace
