#pragma once
// What assistive technology (screen readers over the accessibility bus) learns of the forms
// beyond what Qt tells by itself: roles for the few widgets Qt leaves unknown, pictures that are
// only decoration, and announcements of texts that change while the user waits.
#include <functional>

class QObject;
class QWidget;

namespace sweepora {

// Gives the splitter handles a separator's role and hides size grips and pictures marked
// decorative from assistive technology. Installed once; later calls do nothing.
void InstallAccessibleRoles();

// Marks a picture as decoration: assistive technology passes over it.
void MarkDecorative(QWidget* picture);
bool IsDecorative(const QObject* object);

// Tells assistive technology that the control's text has changed (Qt's name-changed event).
// Callers announce only what is painted, so a screen reader hears no more than the eye sees.
void AnnounceTextChange(QWidget* control);

// Test seam: sees every announcement, also when no assistive technology listens. An empty
// function removes it.
void InstallAnnouncementWatcher(std::function<void(QObject* control)> watcher);

} // namespace sweepora
