// The sprite set the pictures are drawn with in the tests: the game's own art from
// assets/sprites/sprites.txt, built once as the data builder builds it.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "zbuild/problems.h"
#include "zbuild/sprites.h"
#include "zbuild/text_lines.h"

namespace zt::test {

inline const zbuild::SpriteArt& BundledSprites() {
    static const zbuild::SpriteArt art = [] {
        const std::string path = std::string(ZT_SOURCE_DIR) + "/assets/sprites/sprites.txt";
        std::vector<std::string> lines;
        EXPECT_TRUE(zbuild::ReadAssetLines(path, lines)) << path;
        zbuild::Problems problems;
        auto fig = zbuild::SpriteFile(path, lines, problems);
        EXPECT_TRUE(fig) << path;
        return fig ? zbuild::SpritesOfFile(*fig) : zbuild::SpriteArt{};
    }();
    return art;
}

}  // namespace zt::test
