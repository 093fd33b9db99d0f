#pragma once
// A small properties dialog of our own, for when the desktop has no file manager that shows
// one: name, folder, kind, size, dates and attributes of a file or folder.
#include "platform/FileTime.h"

#include <QDialog>
#include <cstdint>
#include <optional>
#include <string>

class QLabel;
class QCheckBox;

namespace sweepora {

struct ItemProperties {
    std::string name;   // the last part of the path; a root's own text
    std::string folder; // the folder holding it, ending with a separator; empty for a root
    bool isFolder = false;
    std::uint64_t size = 0; // files only
    FileTime creationTime = 0;
    FileTime lastWriteTime = 0;
    std::uint32_t attributes = 0; // FileAttribute bits
    std::string heldBy;           // the program that holds the file ("vim (12723)"), if known
};

// What the folder listing reports for a full path (a file, a folder with or without its final
// separator, or a root).
// Nothing when the path does not exist or cannot be examined. Never throws.
std::optional<ItemProperties> ReadItemProperties(const std::string& path);

class PropertiesDialog : public QDialog {
    Q_OBJECT

public:
    // Builds the dialog for the item; it deletes itself when closed.
    explicit PropertiesDialog(const ItemProperties& item, QWidget* parent = nullptr);

    QLabel* Name = nullptr;
    QLabel* Folder = nullptr;
    QLabel* Kind = nullptr;
    QLabel* Size = nullptr;
    QLabel* Created = nullptr;
    QLabel* Modified = nullptr;
    QLabel* HeldBy = nullptr; // only for a file a program holds
    QCheckBox* ReadOnly = nullptr;
    QCheckBox* Hidden = nullptr;
    QCheckBox* Archive = nullptr;
    QCheckBox* System = nullptr;
};

// The local date in the user's short date format and the local time of day ("hh:mm:ss").
std::string DateTimeText(FileTime time);

} // namespace sweepora
