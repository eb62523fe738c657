#pragma once
// The charts' one list type: singly linked nodes on the heap and a cursor.
// Every list holds ChartItems, copied in and out whole; an item carries a
// nested list of its own (a category's options, a vote's five places).

#include <cstdint>

#include "platform/rtl/short_string.h"
#include "reader/charts/heap_ptr.h"

namespace kv9::reader::charts {

struct ChartList {
  HeapPtr head;    // the first node, none for the empty list
  HeapPtr cursor;  // the current node, none past the end
};

struct ChartItem {
  rtl::String text;
  ChartList list;  // ignored where an item needs none
};

struct ChartNode {
  ChartItem item;
  HeapPtr next;
};

static_assert(sizeof(ChartList) == 8 && sizeof(ChartItem) == 264 && sizeof(ChartNode) == 268);

void ListInit(ChartList& list);  // empties the header; frees nothing
void ListRewind(ChartList& list);
bool ListAtEnd(const ChartList& list);
void ListNext(ChartList& list);
// At the end the output is left as it was, and ListPut does nothing.
void ListGet(const ChartList& list, ChartItem& item);
void ListPut(ChartList& list, const ChartItem& item);
// Links a copy of the item in before the cursor (appends when the cursor is
// past the end); the new node becomes the cursor.
void ListInsert(ChartList& list, const ChartItem& item);
// Frees the list's own nodes (not the nodes of nested lists) and empties it.
void ListDispose(ChartList& list);

}  // namespace kv9::reader::charts
