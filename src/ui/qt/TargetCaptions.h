#pragma once
// Target rows keep their captions' own bytes (a folder's name need not be UTF-8); the text shown
// decodes them, an undecodable byte as U+FFFD.
#include <string>

class QTreeWidgetItem;

namespace sweepora {

void SetTargetCaption(QTreeWidgetItem* row, const std::string& caption);
// The caption's bytes as they were set; the shown text for a row made otherwise.
std::string TargetCaption(const QTreeWidgetItem* row);

} // namespace sweepora
