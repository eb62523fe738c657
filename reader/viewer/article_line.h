#pragma once
// One line of the article being viewed: a heap node at a real address,
// linked to its neighbours by far pointers, as the viewer keeps it.

#include <array>
#include <cstdint>

#include "platform/machine/types.h"
#include "platform/rtl/short_string.h"

namespace kv9::reader::viewer {

inline constexpr size_t kArticleLineLength = 200;

// A far pointer as it lies in memory: offset, then segment, low byte first.
// All zero is none.
struct FarLink {
  std::array<uint8_t, 4> bytes{};

  pc::FarPtr get() const;
  void set(pc::FarPtr p);
};

struct ArticleLine {
  rtl::ShortString<kArticleLineLength> text;
  FarLink next;
  FarLink previous;
};
static_assert(sizeof(ArticleLine) == 209, "length byte, 200 characters and two far pointers");

// The line a link points at, or none.
ArticleLine* Follow(const FarLink& link);
// A link to the line (none for none).
FarLink LinkTo(const ArticleLine* line);

}  // namespace kv9::reader::viewer
