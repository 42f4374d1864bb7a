// One text placed on the character grid of a stationery form.
#ifndef FERROLO_TEMPLATES_COMMON_BLOCK_H_
#define FERROLO_TEMPLATES_COMMON_BLOCK_H_

#include <cstdint>
#include <string>
#include <vector>

namespace ferrolo::templates::common {

struct Block {
  std::int64_t X = 0;  // grid column, 0 = leftmost column of the page
  std::int64_t Y = 0;  // grid row, 0 = top row of the page
  std::string Text;    // one line of UTF-8, never wrapped or clipped
  double FontSize = 0; // points; 0 or negative means 7

  friend bool operator==(const Block&, const Block&) = default;
};

using Blocks = std::vector<Block>;

}  // namespace ferrolo::templates::common

#endif  // FERROLO_TEMPLATES_COMMON_BLOCK_H_
