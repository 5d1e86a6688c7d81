#pragma once

// A target as the targets table of "设计轨道…" holds it: five texts, one a
// column (名称, 垂深, 北坐标, 东坐标, 靶半径), read into a Target or refused
// with the reason and the column at fault.

#include "targets.h"

#include <optional>
#include <string>

namespace norvessa {

struct TargetEntry {
    std::string name;
    std::string tvd;
    std::string north;
    std::string east;
    std::string radius;
};

enum class TargetColumn { Name, Tvd, North, East, Radius };

struct TargetEntryRead {
    std::optional<Target> target; // nothing when refused
    std::string fault;            // UTF-8, empty when read
    TargetColumn column = TargetColumn::Name;
};

// Whether every text of the entry is empty or blanks: a row left empty,
// which holds no target.
bool isBlankTargetEntry(const TargetEntry& entry);

// Reads the entry, checking the columns in order:
// - the name, trimmed of blanks and tabs, must hold something besides
//   invisible format characters ("靶点名称必须填")
//   nor hold a double quote ("靶点名称中不能含有双引号(\")") or a line end
//   (CR, LF, U+2028, U+2029: "靶点名称中不能含有换行"), which a well file
//   could not keep;
// - each number, after full-width digits and points are made ASCII
//   (fullWidthToAscii), a plain decimal (parsePlainDecimal): else
//   "垂深必须是数字", "北坐标必须是数字", "东坐标必须是数字", "靶半径必须是数字";
// - the radius above 0 ("靶半径必须大于0").
TargetEntryRead readTargetEntry(const TargetEntry& entry);

// The texts of a target as the table shows it: the name, and each value as
// the well file writes it (wellFileNumber), so that reading the texts gives
// the same target.
TargetEntry targetEntryOf(const Target& target);

} // namespace norvessa
