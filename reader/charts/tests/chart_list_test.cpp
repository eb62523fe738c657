// The list with a cursor: where ListInsert links a node, reading and
// writing at the cursor, and the nodes' place on the heap.

#include <string>
#include <vector>

#include "platform/rtl/runtime.h"
#include "reader/charts/chart_list.h"
#include "reader/charts/tests/charts_fixture.h"

namespace kv9::reader::charts::testing {
namespace {

// The nested list is initialised too, so a test can insert into it straight away.
ChartItem Item(std::string_view text) {
  ChartItem item;
  item.text = text;
  ListInit(item.list);
  return item;
}

// Takes the list by value: the walk moves the copy's cursor, so a test can look at the whole list
// between two steps without disturbing them.
std::vector<std::string> Texts(ChartList list) {
  std::vector<std::string> texts;
  for (ListRewind(list); !ListAtEnd(list); ListNext(list)) {
    ChartItem item;
    ListGet(list, item);
    texts.push_back(item.text.str());
  }
  return texts;
}

std::string CursorText(const ChartList& list) {
  // ListGet leaves the item alone past the end, so "(none)" coming back means that the cursor is
  // on no node.
  ChartItem item = Item("(none)");
  ListGet(list, item);
  return item.text.str();
}

using ChartListTest = ChartsTest;

TEST_F(ChartListTest, InsertGoesBeforeTheCursorAndAppendsAfterListNext) {
  run([] {
    ChartList list;
    ListInit(list);
    EXPECT_TRUE(ListAtEnd(list));
    ListInsert(list, Item("b"));
    EXPECT_EQ(CursorText(list), "b") << "the new node is the cursor";
    ListNext(list);
    ListInsert(list, Item("d"));
    ListNext(list);
    ListInsert(list, Item("e"));
    EXPECT_EQ(Texts(list), (std::vector<std::string>{"b", "d", "e"})) << "insert, next, insert appends in order";

    ListRewind(list);
    ListInsert(list, Item("a"));
    EXPECT_EQ(Texts(list), (std::vector<std::string>{"a", "b", "d", "e"})) << "after a rewind: at the front";
    // The cursor is on "a" after the insert; two steps take it over "b" to "d", so "c" goes in
    // between those two.
    ListNext(list);
    ListNext(list);
    ListInsert(list, Item("c"));
    EXPECT_EQ(CursorText(list), "c");
    ListNext(list);
    EXPECT_EQ(CursorText(list), "d") << "the node was linked in just before the old cursor";
    EXPECT_EQ(Texts(list), (std::vector<std::string>{"a", "b", "c", "d", "e"}));
  });
}

TEST_F(ChartListTest, GetAndPutWorkAtTheCursorAndDoNothingPastTheEnd) {
  run([] {
    ChartList list;
    ListInit(list);
    ListInsert(list, Item("eins"));
    ListNext(list);
    ListInsert(list, Item("zwei"));
    ListRewind(list);
    ListNext(list);
    ListPut(list, Item("ZWEI"));
    ListNext(list);
    EXPECT_TRUE(ListAtEnd(list));
    ListNext(list);
    EXPECT_TRUE(ListAtEnd(list)) << "ListNext stays past the end";
    // Must change nothing: the comparison below still finds just the two nodes.
    ListPut(list, Item("nowhere"));
    EXPECT_EQ(CursorText(list), "(none)") << "ListGet leaves the output unchanged at the end";
    EXPECT_EQ(Texts(list), (std::vector<std::string>{"eins", "ZWEI"}));

    // Items go in and out whole, the nested list with them.
    ChartItem outer = Item("outer");
    // Inserted before `outer` is put into the list, so that the stored item already carries the
    // nested node.
    ListInsert(outer.list, Item("inner"));
    ListRewind(list);
    ListPut(list, outer);
    ChartItem back;
    ListGet(list, back);
    EXPECT_EQ(Texts(back.list), (std::vector<std::string>{"inner"}));
  });
}

TEST_F(ChartListTest, NodesTake268BytesOfTheHeapAtRealAddressesAndGoBackOnDispose) {
  run([] {
    const uint32_t before = rtl::memAvail();
    ChartList list;
    ListInit(list);
    for (int i = 0; i < 10; ++i) {
      // The longest text there is, with an empty nested list, so each round takes exactly one node
      // from the heap.
      ListInsert(list, Item(std::string(255, 'x')));
      ListNext(list);
    }
    // 268 is no multiple of 8 and the next one is 272, so ten nodes take 2720 bytes.
    EXPECT_EQ(before - rtl::memAvail(), 10u * 272u) << "268 bytes, rounded to the heap's 8";
    const pc::FarPtr head = list.head.far();
    // 0xA0000 is 640 KB, the end of conventional memory.
    EXPECT_LT(head.linear(), 0xA0000u);
    ListDispose(list);
    EXPECT_TRUE(list.head.isNone());
    // Measured against the amount before the first insert, so a single node left behind would
    // show.
    EXPECT_EQ(rtl::memAvail(), before);
  });
}

}  // namespace
}  // namespace kv9::reader::charts::testing
