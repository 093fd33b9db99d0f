// Texts that stay inside their boxes, in English and German. ctest runs these once as they are
// and once at QT_SCALE_FACTOR=2, where a font's rounding differs.
#include "ui/qt/AboutBox.h"
#include "ui/qt/Translations.h"

#include <QLabel>
#include <gtest/gtest.h>

using namespace sweepora;

namespace {

TEST(ScaledLayout, TheAboutTitleStaysInsideTheBoxInEnglishAndGerman) {
    const struct {
        QLocale locale;
        const char* title;
    } languages[] = {{QLocale(QLocale::English, QLocale::UnitedStates), "Quonel® Software in WWW"},
                     {QLocale(QLocale::German, QLocale::Germany), "Quonel® Software im Web"}};
    for (const auto& language : languages) {
        InstallTranslations(language.locale);
        {
            AboutBox box;
            const QLabel* title = box.findChild<QLabel*>("MakerText");
            ASSERT_NE(title, nullptr);
            const std::string name = language.locale.name().toStdString();
            EXPECT_EQ(title->text(), QString::fromUtf8(language.title)) << name;
            // The whole text is shown, and a margin like the picture's is left to the edge.
            EXPECT_GE(title->width(), title->fontMetrics().horizontalAdvance(title->text()))
                << name;
            EXPECT_LE(title->x() + title->width(), box.width() - 8) << name;
            EXPECT_EQ(box.size(), QSize(335, 182)) << name;
        }
        RemoveTranslations();
    }
}

} // namespace
