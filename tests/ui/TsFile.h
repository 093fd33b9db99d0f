#pragma once
// The entries of a Qt Linguist .ts file, as the translation tests read it.
#include <QFile>
#include <QString>
#include <QXmlStreamReader>
#include <gtest/gtest.h>
#include <vector>

namespace sweepora::test {

struct TsMessage {
    QString context, source, translation;
    bool finished = true; // no type="unfinished" (or obsolete) on the translation
};

inline std::vector<TsMessage> ReadTs(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    QXmlStreamReader xml(&file);
    std::vector<TsMessage> out;
    QString context;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == QLatin1String("name"))
            context = xml.readElementText();
        else if (xml.name() == QLatin1String("source"))
            out.push_back({context, xml.readElementText(), {}});
        else if (xml.name() == QLatin1String("translation")) {
            out.back().finished = xml.attributes().value("type").isEmpty();
            out.back().translation = xml.readElementText();
        }
    }
    return out;
}

} // namespace sweepora::test
