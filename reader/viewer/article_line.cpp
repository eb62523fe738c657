/*
 * Turns the four stored link bytes into node pointers and back, by way of far addresses, with null
 * standing for no neighbour.
 */
#include "reader/viewer/article_line.h"

#include "platform/rtl/runtime.h"

namespace kv9::reader::viewer {

pc::FarPtr FarLink::get() const {
  // Bytes 34h 12h 00h 50h give segment 5000h and offset 1234h.
  return pc::FarPtr{static_cast<uint16_t>(bytes[2] | (bytes[3] << 8)), static_cast<uint16_t>(bytes[0] | (bytes[1] << 8))};
}

void FarLink::set(pc::FarPtr p) {
  bytes = {static_cast<uint8_t>(p.offset & 0xFF), static_cast<uint8_t>(p.offset >> 8),
           static_cast<uint8_t>(p.segment & 0xFF), static_cast<uint8_t>(p.segment >> 8)};
}

ArticleLine* Follow(const FarLink& link) {
  const pc::FarPtr p = link.get();
  if (p.isNull()) return nullptr;
  return static_cast<ArticleLine*>(rtl::hostAddress(p));
}

FarLink LinkTo(const ArticleLine* line) {
  FarLink link;
  if (line) link.set(rtl::farAddress(line));
  return link;
}

}  // namespace kv9::reader::viewer
