#pragma once

#include <cstddef>
#include <string>

// What a level means on the road, in a short phrase (UTF-8); index into kLimitLevels. The
// back-calculation still names the levels with it; every other limit text is in
// report/limit_texts.h.
std::string LevelMeaning(std::size_t levelIndex);
