/*
 * Keeps a linked list with a cursor that reading, replacing and inserting refer to. Items are
 * copied whole, but a nested list is copied only as its header, so a caller that changes the
 * nested list of a fetched item must store the item again with ListPut.
 */
#include "reader/charts/chart_list.h"

#include "platform/rtl/runtime.h"

namespace kv9::reader::charts {

void ListInit(ChartList& list) {
  list.head = HeapPtr::none();
  list.cursor = HeapPtr::none();
}

void ListRewind(ChartList& list) { list.cursor = list.head; }

bool ListAtEnd(const ChartList& list) { return list.cursor.isNone(); }

void ListNext(ChartList& list) {
  if (!ListAtEnd(list)) list.cursor = list.cursor.get<ChartNode>()->next;
}

void ListGet(const ChartList& list, ChartItem& item) {
  if (!ListAtEnd(list)) item = list.cursor.get<ChartNode>()->item;
}

void ListPut(ChartList& list, const ChartItem& item) {
  if (!ListAtEnd(list)) list.cursor.get<ChartNode>()->item = item;
}

void ListInsert(ChartList& list, const ChartItem& item) {
  ChartNode* node = rtl::newObject<ChartNode>(ChartNode{item, list.cursor});
  const HeapPtr added = HeapPtr::to(node);
  // This also covers the empty list, where both are none.
  if (list.cursor == list.head) {
    list.head = added;
  } else {
    // The node whose next is the cursor: the last one when past the end.
    ChartNode* before = list.head.get<ChartNode>();
    while (before->next != list.cursor && !before->next.isNone()) before = before->next.get<ChartNode>();
    // The new node already points to the cursor's node, so this closes the chain.
    before->next = added;
  }
  list.cursor = added;
}

void ListDispose(ChartList& list) {
  HeapPtr at = list.head;
  while (ChartNode* node = at.get<ChartNode>()) {
    // Fetched before the node is freed.
    at = node->next;
    rtl::dispose(node);
  }
  ListInit(list);
}

}  // namespace kv9::reader::charts
