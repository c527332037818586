// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The rows of the window's "Données" box, for what reprints the design (the build sheet): the
// caption labels' texts and the fields that stand on each row, as the window lays them out.

#include <QString>
#include <vector>

#include "form.h"

namespace zyk::ui {

struct DesignRow {
    QString caption;
    std::vector<zyk::Field> fields;  // left to right
};

// Seven rows, top to bottom: primary diameter, focal length, minor axis and chamfer, the four
// parts of A., B., C., the eyepiece's focal length and apparent field.
std::vector<DesignRow> DesignRows();

}  // namespace zyk::ui
