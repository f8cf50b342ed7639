// A table of texts: what a window's table, its printed report and its CSV
// show, row by row, built once in the core so that all of them show the same
// cells in the same order. Any feature's tables are of this kind, so it sits
// below them all and carries no feature's figures.
#pragma once

#include <string>
#include <vector>

namespace dwellwise {

struct TextTable {
    std::vector<std::string> header;
    std::vector<std::vector<std::string>> rows;  // each as long as the header
    // The cell to mark (the current term and APR); -1 for none.
    int markedRow = -1;
    int markedColumn = -1;
};

}  // namespace dwellwise
