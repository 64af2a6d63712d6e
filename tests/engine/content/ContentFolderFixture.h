#pragma once
// A content folder in a test's own temporary folder, written file by file, and a fresh engine to
// load it into.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Layers.h"
#include "support/TestWorld.h"

namespace content_samples {

class ContentFolderFixture : public ::testing::Test {
protected:
    void TearDown() override { engine::Layers::ResetNames(); }

    std::filesystem::path Folder() { return world.TempDir() / "content"; }
    // Writes `text` to `relative` in the content folder, making its folders.
    void Write(const std::string& relative, const std::string& text) {
        const std::filesystem::path path = Folder() / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }

    testing_support::TestWorld world;
};

}  // namespace content_samples
