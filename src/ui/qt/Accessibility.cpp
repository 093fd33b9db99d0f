/*
 * Gives Qt's accessibility layer its own interfaces through an installed factory. Splitter handles
 * get the separator role and a default name. Size grips, and widgets marked decorative, get a
 * graphic role that is hidden and unfocusable. Every other widget falls back to Qt's built-in
 * interfaces. AnnounceTextChange posts a name-changed event and then calls the optional watcher.
 */
#include "ui/qt/Accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QSizeGrip>
#include <QSplitterHandle>
#include <QWidget>

namespace sweepora {
namespace {

constexpr const char* DecorativeProperty = "decorative";

std::function<void(QObject*)>& Watcher() {
    static std::function<void(QObject*)> watcher;
    return watcher;
}

// Qt gives these the role "grip", which the accessibility bus knows only as "unknown".
class SplitterHandleInterface : public QAccessibleWidget {
public:
    explicit SplitterHandleInterface(QWidget* handle)
        : QAccessibleWidget(handle, QAccessible::Separator) {}
    QString text(QAccessible::Text t) const override {
        const QString own = QAccessibleWidget::text(t);
        // Only an empty name is replaced, so a handle that has its own accessible name keeps it.
        if (t == QAccessible::Name && own.isEmpty())
            return QWidget::tr("Splitter");
        return own;
    }
};

// Present in the tree (it has a place on screen), but invisible to a screen reader.
class DecorationInterface : public QAccessibleWidget {
public:
    explicit DecorationInterface(QWidget* widget)
        : QAccessibleWidget(widget, QAccessible::Graphic) {}
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.invisible = true;
        s.focusable = false;
        return s;
    }
};

// Returning nullptr lets Qt use its other factories and built-in interfaces for this object.
QAccessibleInterface* Factory(const QString& className, QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget)
        return nullptr;
    if (className == QLatin1String("QSplitterHandle"))
        return new SplitterHandleInterface(widget);
    if (className == QLatin1String("QSizeGrip") || IsDecorative(widget))
        return new DecorationInterface(widget);
    return nullptr;
}

} // namespace

void InstallAccessibleRoles() {
    // The static initialiser runs only once, so repeated calls never install the factory twice.
    static const bool installed = [] {
        QAccessible::installFactory(Factory);
        return true;
    }();
    (void)installed;
}

void MarkDecorative(QWidget* picture) {
    picture->setProperty(DecorativeProperty, true);
}

bool IsDecorative(const QObject* object) {
    // A null object, or one without the property, counts as not decorative.
    return object && object->property(DecorativeProperty).toBool();
}

void AnnounceTextChange(QWidget* control) {
    QAccessibleEvent event(control, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&event);
    // An empty watcher is skipped; an installed one sees each announced control after the
    // accessibility event.
    if (Watcher())
        Watcher()(control);
}

void InstallAnnouncementWatcher(std::function<void(QObject*)> watcher) {
    Watcher() = std::move(watcher);
}

} // namespace sweepora
