// places.h — where the game's data and the player's own files live on a Linux system.
// Shared by the game and vondconfig so that both pick the same config.dat.
#pragma once
#include <string>
#include <vector>

// The folder of the running program (from /proc/self/exe); "." when unknown.
std::string program_folder();

// The game's data folder, the first that holds vond/: the --data folder when one was
// given, else $VONDPACK_DATA when set, else the program's own folder, then the shared
// data folder of an installation beside it (../share/vondpack). A folder named by the
// player is the only one tried, so a mistyped one is reported instead of passed over.
// Empty when none holds the data; *searched gets every folder tried, in order.
std::string find_data_folder(const char *option, std::vector<std::string> *searched);

// The two lines shown when no data folder was found.
std::string no_data_message(const std::vector<std::string> &searched);

// $XDG_CONFIG_HOME/vondpack and $XDG_DATA_HOME/vondpack (default ~/.config/vondpack and
// ~/.local/share/vondpack). Empty when neither the variable nor HOME is set.
std::string player_config_folder();
std::string player_data_folder();

// The config.dat that goes with a data folder: the folder's own when it is a portable
// copy (writable, holding config.dat, and not the shared folder of an installation),
// else the player's. Empty with *error set when there is no place for it.
std::string config_path(const std::string &data_folder, std::string *error);
// The same, made from the shipped default (data_folder/config.dat) when it does not
// exist yet. Empty with *error set when there is none to use.
std::string prepare_config(const std::string &data_folder, std::string *error);
// Makes a folder and the folders above it; false when it still is not there.
bool make_folders(const std::string &path);
