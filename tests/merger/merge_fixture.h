#pragma once
// A headless machine in a scratch folder with a catalog of one entry, GAMES, whose directory and
// update files the merge tests write and read back.

#include <filesystem>
#include <set>
#include <string>

#include "catalog/catalog.h"
#include "merger/merge_engine.h"
#include "support/scratch_folder.h"
#include "support/screen.h"
#include "support/test_machine.h"

struct MergeFixture {
  explicit MergeFixture(std::string suffix = ".DIR") : header{"", std::move(suffix)} {
    grid.at(cell).name = "GAMES";
    grid.at(cell).description = "Games";
  }

  std::string directoryName() const { return kv::directoryFileName(header, grid, cell); }
  std::string updateName() const { return "GAMES.F92"; }
  std::string temporaryName() const { return "GAMES.TMP"; }
  bool merge() { return kv::mergeOne(header, grid, cell, ".F92").updateFound; }

  Screen screen() const { return Screen(t.machine.video); }

  ScratchFolder folder;
  TestMachine t;
  kv::CatalogHeader header;
  kv::CatalogGrid grid;
  kv::CatalogCell cell{1, 1, 1};
};

// The names in the current folder.
inline std::set<std::string> folderNames() {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(".")) {
    names.insert(entry.path().filename().string());
  }
  return names;
}
