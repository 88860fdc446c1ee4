// The browser edition's teacher's bases, without a browser: files given as the teacher gave them
// become bases in the game's folder only when whole and right, with the teacher's tool's messages;
// and a base's class results as a sheet.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "bases.h"
#include "formats/ranking_entry.h"
#include "support/test_support.h"

namespace zt::test {
namespace {

namespace fs = std::filesystem;

constexpr const char* kSheet =
    "@descripcion;Repaso de la clase\n@autor;Ana Núñez\n@centro;Colegio Ártico\n@fecha;marzo de 2026\n"
    "Título;Pregunta;Correcta;Incorrecta 1;Incorrecta 2;Incorrecta 3;Incorrecta 4\n"
    "RÍOS;¿Cuál es el río más largo de España?;El Tajo;El Ebro;El Duero;El Guadalquivir;El Miño\n"
    "SUMAS;¿Cuánto es 7 más 8?;15;14;16;13;17\n";

class WebBases : public ::testing::Test {
protected:
    void SetUp() override {
        root = fs::temp_directory_path() / ("zantiro_bases_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                             "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        fs::create_directories(incoming());
        fs::create_directories(game());
    }
    void TearDown() override { fs::remove_all(root); }
    fs::path incoming() const { return root / "incoming"; }
    fs::path game() const { return root / "game"; }
    void Give(const std::string& name, const std::string& bytes) {
        std::ofstream(incoming() / name, std::ios::binary) << bytes;
    }
    static std::string Read(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    std::vector<std::string> GameFiles() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(game())) names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    web::AddReport Add() { return web::AddBases(incoming().string(), game().string(), {"CIENCIAS", "HISTORIA"}); }
    static std::string All(const std::vector<std::string>& lines) {
        std::string s;
        for (const auto& l : lines) s += l + "\n";
        return s;
    }
    fs::path root;
};

TEST_F(WebBases, ASheetBecomesABaseInTheGamesFolder) {
    Give("REPASO.csv", kSheet);
    const web::AddReport r = Add();
    EXPECT_TRUE(r.ok) << All(r.messages);
    EXPECT_EQ(r.added, std::vector<std::string>{"REPASO"});
    EXPECT_EQ(GameFiles(), (std::vector<std::string>{"REPASO.AUT", "REPASO.pgs"}));
    EXPECT_EQ(fs::file_size(game() / "REPASO.pgs"), 2u * 240u);
    EXPECT_NE(All(r.messages).find("REPASO.pgs: 2 preguntas"), std::string::npos) << All(r.messages);
    EXPECT_FALSE(fs::exists(incoming()));  // the teacher's files do not stay behind
    EXPECT_EQ(web::BasesIn(game().string()), std::vector<std::string>{"REPASO"});
}

TEST_F(WebBases, NothingIsAddedFromAFaultySourceAndTheMessageNamesTheLine) {
    std::string bad = kSheet;
    bad.replace(bad.find(";15;14;"), 7, ";15;;");
    Give("REPASO.csv", bad);
    Give("NOTAS.doc", "not a base");
    const web::AddReport r = Add();
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.added.empty());
    EXPECT_TRUE(GameFiles().empty());
    const std::string said = All(r.messages);
    EXPECT_NE(said.find("REPASO.csv:7:"), std::string::npos) << said;
    EXPECT_NE(said.find("NOTAS.doc: no es una base"), std::string::npos) << said;
    EXPECT_EQ(said.find("zpreguntas"), std::string::npos) << said;
}

TEST_F(WebBases, AReadyMadeBaseComesWithItsCreditsAndIsChecked) {
    const std::string pgs = Read(GameDir() / "HISTORIA.pgs"), aut = Read(GameDir() / "HISTORIA.AUT");
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, std::string>> files;
        bool added;
        const char* said;
    };
    const Case cases[] = {
        {"both, the credits' name in another case", {{"HIST2.pgs", pgs}, {"hist2.aut", aut}}, true, "HIST2.pgs: "},
        {"no credits", {{"HIST3.pgs", pgs}}, false, "falta HIST3.AUT"},
        {"credits alone", {{"HIST4.AUT", aut}}, false, "falta la base HIST4.pgs"},
        {"a base cut short", {{"HIST5.pgs", pgs.substr(0, 100)}, {"HIST5.AUT", aut}}, false, "ninguna pregunta entera"},
        {"a name the game does not list", {{"HISTORIA-2.pgs", pgs}, {"HISTORIA-2.AUT", aut}}, false, "de 1 a 8 letras"},
        {"the name of a shipped base", {{"historia.pgs", pgs}, {"historia.AUT", aut}}, false, "el juego ya trae"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const auto& [name, bytes] : c.files) {
            fs::create_directories(incoming());
            Give(name, bytes);
        }
        const web::AddReport r = Add();
        EXPECT_EQ(r.ok, c.added) << All(r.messages);
        EXPECT_NE(All(r.messages).find(c.said), std::string::npos) << All(r.messages);
    }
    // Only the whole one is in the folder, named as the game names a base's files.
    EXPECT_EQ(GameFiles(), (std::vector<std::string>{"HIST2.AUT", "HIST2.pgs"}));
    EXPECT_EQ(Read(game() / "HIST2.pgs"), pgs);
}

TEST_F(WebBases, ABaseAddedAgainReplacesTheOldOneWhateverItsCase) {
    std::ofstream(game() / "Repaso.pgs") << "old";
    std::ofstream(game() / "repaso.aut") << "old";
    Give("REPASO.csv", kSheet);
    EXPECT_TRUE(Add().ok);
    EXPECT_EQ(GameFiles(), (std::vector<std::string>{"REPASO.AUT", "REPASO.pgs"}));
}

TEST_F(WebBases, ClassResultsAreTheTeachersToolsSheet) {
    std::string rec;
    const RankingEntry entries[] = {{"ANA", 4200}, {"LUIS; 2", -300}};
    for (int i = 0; i < kRankingEntries; ++i) {
        const RankingEntryBytes b = EncodeRankingEntry(i < 2 ? entries[i] : RankingEntry{kRankingPlaceholder, 0});
        rec.append(b.begin(), b.end());
    }
    std::ofstream(game() / "repaso.REC", std::ios::binary) << rec;
    std::string csv, error;
    ASSERT_TRUE(web::ClassResultsCsv(game().string(), "REPASO", csv, error)) << error;
    EXPECT_NE(csv.find("base;lista;puesto;nombre;puntos\n"), std::string::npos) << csv;
    EXPECT_NE(csv.find(";1;ANA;4200\n"), std::string::npos) << csv;
    EXPECT_NE(csv.find(";2;\"LUIS; 2\";-300\n"), std::string::npos) << csv;
    EXPECT_FALSE(web::ClassResultsCsv(game().string(), "OTRA", csv, error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(error.find("zpreguntas:"), std::string::npos) << error;
    EXPECT_FALSE(web::ClassResultsCsv(game().string(), "../x", csv, error));
}

}  // namespace
}  // namespace zt::test
