// Choosing the play folder and the folder of shipped files of a run.
#include "platform/game_folders.h"

#include <filesystem>
#include <fstream>
#include <system_error>

namespace zt {
namespace {

namespace fs = std::filesystem;

constexpr char kNote[] =
    "Carpeta de ZANTIRO de este usuario\n"
    "\n"
    "Aquí guarda el juego lo que escribe al jugar: la clasificación de cada base de\n"
    "preguntas (NOMBRE.rec), su salón de la fama (NOMBRE.SDF) y las partidas guardadas\n"
    "(NOMBRE.CCL). Los laberintos, los dibujos, la ayuda y las bases que trae el juego\n"
    "se leen de la carpeta en la que está instalado.\n"
    "\n"
    "Una base propia (NOMBRE.pgs y NOMBRE.AUT, que hace «zpreguntas crear») copiada\n"
    "aquí sale en la lista del juego junto a las suyas. «zpreguntas resultados NOMBRE»\n"
    "muestra quién ha jugado con una base y con cuántos puntos.\n";

// Makes `folder` and the folders above it that are missing, each for the user alone (as the XDG
// rules ask of the folders they name). False when it is not a folder afterwards.
bool MakeFolder(const fs::path& folder, std::error_code& ec) {
    if (fs::is_directory(folder, ec)) return true;
    if (folder.has_parent_path() && folder.parent_path() != folder && !MakeFolder(folder.parent_path(), ec))
        return false;
    if (!fs::create_directory(folder, ec) && ec) return false;
    fs::permissions(folder, fs::perms::owner_all, fs::perm_options::replace, ec);
    ec.clear();
    return fs::is_directory(folder, ec);
}

}  // namespace

std::string InstalledDataFolder(const FolderInputs& in) {
    if (in.executableDir.empty() || in.dataFromBin.empty()) return {};
    const fs::path data = (fs::path(in.executableDir) / in.dataFromBin).lexically_normal();
    std::error_code ec;
    return fs::is_regular_file(data / "ZT.LAB", ec) ? data.string() : std::string();
}

std::string PlayerDataFolder(const FolderInputs& in) {
    if (!in.xdgDataHome.empty() && fs::path(in.xdgDataHome).is_absolute())
        return (fs::path(in.xdgDataHome) / "zantiro").string();
    if (in.home.empty()) return {};
    return (fs::path(in.home) / ".local" / "share" / "zantiro").string();
}

bool ChooseFileFolders(const FolderInputs& in, FileFolders& folders, std::string& error) {
    folders = {};
    folders.shipped = InstalledDataFolder(in);
    std::error_code ec;
    if (!in.dirFlag.empty()) {
        if (!fs::is_directory(in.dirFlag, ec)) {
            error = "--dir " + in.dirFlag + ": no such folder";
            return false;
        }
        folders.play = in.dirFlag;
        return true;
    }
    if (folders.shipped.empty()) return true;  // run from the build: the current directory

    const std::string player = PlayerDataFolder(in);
    if (player.empty()) {
        error = "no home folder to keep the game's files in (--dir FOLDER plays in a folder of your choice)";
        return false;
    }
    const bool fresh = !fs::exists(player, ec);
    if (!MakeFolder(player, ec)) {
        error = "cannot make the folder " + player + (ec ? ": " + ec.message() : std::string()) +
                " (--dir FOLDER plays in a folder of your choice)";
        return false;
    }
    if (fresh) {
        // A note of what the folder is for; the game plays on without it.
        std::ofstream note(fs::path(player) / kPlayerFolderNote, std::ios::binary);
        note << kNote;
    }
    folders.play = player;
    return true;
}

}  // namespace zt
