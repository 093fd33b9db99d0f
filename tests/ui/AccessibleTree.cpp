/*
 * Flattens a window's accessibility tree depth first into AccessibleNode records with slash-joined
 * paths, skipping invisible branches. For item views it fills in a cell's column when the cell
 * interface gives none. AccessibilityFaults checks the flat list, Listing prints it for failure
 * messages, and FindNode looks up entries by path suffix.
 */
#include "AccessibleTree.h"

#include <QAccessible>
#include <QWidget>
#include <functional>

namespace sweepora::test {
namespace {

// Uses the object name, else the class name. Interfaces with no QObject, such as item-view cells,
// get "#" plus their numeric role, so paths need not be unique.
std::string Label(QAccessibleInterface* iface) {
    if (QObject* object = iface->object())
        return object->objectName().isEmpty() ? object->metaObject()->className()
                                              : object->objectName().toStdString();
    return "#" + std::to_string(static_cast<int>(iface->role()));
}

bool UnknownOnTheBus(QAccessible::Role role) {
    // Roles the accessibility bus maps to "unknown" or "invalid".
    return role == QAccessible::NoRole || role == QAccessible::Grip || role == QAccessible::Sound ||
           role == QAccessible::Caret;
}

} // namespace

std::vector<AccessibleNode> WalkAccessible(QWidget* window) {
    std::vector<AccessibleNode> nodes;
    // Held in a std::function so that the lambda can call itself for each child.
    const std::function<void(QAccessibleInterface*, const std::string&)> walk =
        [&](QAccessibleInterface* iface, const std::string& parent) {
            // Returning early for an invisible interface also drops its whole subtree.
            if (!iface || !iface->isValid() || iface->state().invisible)
                return;
            AccessibleNode node;
            // The root's path is its label alone, and each child appends "/" and its own label.
            node.path = parent.empty() ? Label(iface) : parent + "/" + Label(iface);
            node.role = iface->role();
            node.name = iface->text(QAccessible::Name).toStdString();
            node.description = iface->text(QAccessible::Description).toStdString();
            const QAccessible::State state = iface->state();
            node.focusable = state.focusable;
            node.checkable = state.checkable;
            node.checked = state.checked;
            if (QAccessibleTableCellInterface* cell = iface->tableCellInterface())
                node.column = cell->columnIndex();
            nodes.push_back(node);
            // Item views list their header cells, then the rows' cells column by column.
            QAccessibleTableInterface* table = iface->tableInterface();
            // Headers met so far are counted, so that i - headers is the child's index among the
            // cells only.
            int headers = 0;
            for (int i = 0; i < iface->childCount(); ++i) {
                QAccessibleInterface* child = iface->child(i);
                // Marks where the child's node will land; a skipped child adds nothing, and the
                // check below then leaves the list alone.
                const size_t at = nodes.size();
                if (child && child->role() == QAccessible::ColumnHeader)
                    ++headers;
                walk(child, node.path);
                // Used only when the cell gave no column. For example, with two header cells and
                // two columns, child 5 gets (5 - 2) % 2 = 1. Header nodes keep -1.
                if (table && table->columnCount() > 0 && at < nodes.size() &&
                    nodes[at].column < 0 && nodes[at].role != QAccessible::ColumnHeader)
                    nodes[at].column = (i - headers) % table->columnCount();
            }
        };
    walk(QAccessible::queryAccessibleInterface(window), "");
    return nodes;
}

std::vector<std::string> AccessibilityFaults(const std::vector<AccessibleNode>& nodes) {
    std::vector<std::string> faults;
    for (const AccessibleNode& node : nodes) {
        if (UnknownOnTheBus(node.role))
            faults.push_back(node.path + ": unknown role " + std::to_string(int(node.role)));
        // A column of -1 (not a cell) or 0 (a first-column cell) needs a name. A name that is
        // empty or only spaces counts as missing.
        const bool needsName = node.focusable && node.column <= 0;
        if (needsName && node.name.find_first_not_of(' ') == std::string::npos)
            faults.push_back(node.path + ": focusable without a name");
    }
    return faults;
}

std::string Listing(const std::vector<AccessibleNode>& nodes) {
    std::string out;
    for (const AccessibleNode& node : nodes) {
        out += "  " + node.path + "  role " + std::to_string(int(node.role)) + "  \"" + node.name +
               "\"";
        if (node.focusable)
            out += " focusable";
        if (node.checkable)
            out += node.checked ? " [x]" : " [ ]";
        out += "\n";
    }
    return out;
}

// The first match in depth-first order is returned, so a suffix shared by several paths finds the
// earliest one walked.
const AccessibleNode* FindNode(const std::vector<AccessibleNode>& nodes,
                               const std::string& suffix) {
    for (const AccessibleNode& node : nodes)
        if (node.path.size() >= suffix.size() &&
            node.path.compare(node.path.size() - suffix.size(), suffix.size(), suffix) == 0)
            return &node;
    return nullptr;
}

} // namespace sweepora::test
