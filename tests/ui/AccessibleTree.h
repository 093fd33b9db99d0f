#pragma once
// Walks a window's accessibility tree in process, through Qt's own interfaces (what the
// accessibility bus hands to a screen reader), without any bus.
#include <QAccessible>
#include <string>
#include <vector>

class QWidget;

namespace sweepora::test {

struct AccessibleNode {
    std::string path; // "MainWindow/ResultList/..." by object names (class names where unnamed)
    QAccessible::Role role = QAccessible::NoRole;
    std::string name;
    std::string description;
    bool focusable = false;
    bool checkable = false;
    bool checked = false;
    int column = -1; // a table cell's column; -1 for everything else
};

// Every object reachable from the window's interface, depth first; hidden objects (and what they
// hold) are left out, as a screen reader never meets them.
std::vector<AccessibleNode> WalkAccessible(QWidget* window);

// What a screen reader could not use: a role the bus knows only as "unknown" (anywhere), a
// focusable object without a name (a table cell only in its first column: the others may be
// empty). Empty when all is well.
std::vector<std::string> AccessibilityFaults(const std::vector<AccessibleNode>& nodes);

// One line per node, for a failure's output.
std::string Listing(const std::vector<AccessibleNode>& nodes);

// The first node whose path ends with the suffix; nullptr when none does.
const AccessibleNode* FindNode(const std::vector<AccessibleNode>& nodes, const std::string& suffix);

} // namespace sweepora::test
