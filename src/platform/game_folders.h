// Where a run of the game keeps its files: the play folder and the folder of shipped files that
// the file services look names up in (files.h). A game run from the build plays in the current
// directory, as the old game did; an installed game reads its shipped files from the data folder
// installed beside it and writes into the player's own data folder, so that it plays for a user
// who cannot write where it is installed; --dir FOLDER plays in a folder of one's choice. Owns no
// state: main asks once and hands the answer to SetFileFolders.
#pragma once
#include <string>

#include "platform/files.h"

namespace zt {

// What the choice depends on, gathered by main.
struct FolderInputs {
    std::string executableDir;  // the folder of the running program
    std::string dataFromBin;    // the installed data folder relative to the program's folder
    std::string dirFlag;        // --dir FOLDER; empty without it
    std::string xdgDataHome;    // $XDG_DATA_HOME; empty when unset
    std::string home;           // the user's home folder; empty when unknown
};

// The installed data folder beside the program, when the program is an installed one (its data
// folder holds ZT.LAB); empty for a program run from the build.
std::string InstalledDataFolder(const FolderInputs& in);

// The player's own folder of the game: $XDG_DATA_HOME/zantiro, or ~/.local/share/zantiro when
// XDG_DATA_HOME is unset or not an absolute path (as the XDG rules say); empty without a home.
std::string PlayerDataFolder(const FolderInputs& in);

// The folders of this run. The play folder is the --dir folder (which must exist), else for an
// installed game the player's folder (created on first start with a note of what it holds), else
// the current directory. False, with `error` in one line, when --dir names no folder or the
// player's folder cannot be made.
bool ChooseFileFolders(const FolderInputs& in, FileFolders& folders, std::string& error);

// The name of the note left in a new player's folder.
inline constexpr char kPlayerFolderNote[] = "LEEME.txt";

}  // namespace zt
