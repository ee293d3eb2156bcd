#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/DataDirectory.h"
#include "engine/platform/SystemLanguage.h"
#include "game/core/GameData.h"
#include "game/core/GameDataPart2.h"
#include "game/core/PersistentLocalScript.h"

using namespace sw;

// A fresh, not yet existing data directory, a fixed device language and an empty log for each
// test; start() places the persistent object as the game's start-up does.
class PersistentFixture : public ::testing::Test {
public:
    static std::vector<std::uint8_t> read(const std::filesystem::path& p) {
        std::ifstream in(p, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        root = std::filesystem::temp_directory_path() /
               ("sparkwheel-persist-" + std::string(info->name()) + "-" + std::to_string(::getpid()));
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root);
        dataDir = root / "data";
        sw::DataDirectory::setOverride(dataDir.string());
        sw::SystemLanguage::setOverride("pt_PT.UTF-8");
        PersistentLocalScript::hooks() = {};
        sw::Log::clear();
    }

    void TearDown() override {
        scene.reset();
        PersistentLocalScript::hooks() = {};
        sw::DataDirectory::setOverride("");
        sw::SystemLanguage::clearOverride();
        std::filesystem::permissions(root, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add);
        if (std::filesystem::exists(dataDir))
            std::filesystem::permissions(dataDir, std::filesystem::perms::owner_all,
                                         std::filesystem::perm_options::add);
        std::filesystem::remove_all(root);
    }

    PersistentLocalScript& start() {
        scene = std::make_unique<sw::SceneManager>();
        return *scene->createObject("PersistentObject")->addComponent<PersistentLocalScript>();
    }

    std::filesystem::path file1() const { return dataDir / "savedat.dat"; }
    std::filesystem::path file2() const { return dataDir / "savedatfile2.dat"; }

    void write(const std::filesystem::path& p, const std::vector<std::uint8_t>& bytes) {
        std::filesystem::create_directories(p.parent_path());
        std::ofstream out(p, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

    GameData storedFile1() const {
        GameData d;
        std::string error;
        EXPECT_TRUE(GameData::decode(read(file1()), d, error)) << error;
        return d;
    }
    GameDataPart2 storedFile2() const {
        GameDataPart2 d;
        std::string error;
        EXPECT_TRUE(GameDataPart2::decode(read(file2()), d, error)) << error;
        return d;
    }

    // The persistent object's own log lines, in order.
    static std::vector<std::string> persistentLines() {
        std::vector<std::string> out;
        for (const std::string& l : sw::Log::lines())
            if (l.find("[PersistentClass]") != std::string::npos) out.push_back(l);
        return out;
    }
    static int saves(int file) {
        return sw::Log::count("[PersistentClass] Saving Persistent Data File " + std::to_string(file));
    }

    std::filesystem::path root;
    std::filesystem::path dataDir;
    std::unique_ptr<sw::SceneManager> scene;
};
