// SPDX-License-Identifier: GPL-3.0-or-later
// "Éclairement du champ" beside the real window: it opens from the menu, follows Calculer and
// Open, and exports files that read back.

#include <gtest/gtest.h>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QFile>
#include <QGraphicsSimpleTextItem>
#include <QImage>
#include <QLabel>
#include <QLegendMarker>
#include <QLineSeries>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>
#include <cstring>

#include "drawing/field_map_painter.h"
#include "illumination/field_map_widget.h"
#include "illumination/illumination_window.h"
#include "number_text.h"
#include "scripted_window.h"
#include "settings/eyepiece_set.h"

namespace zyk::ui::test {
namespace {

class Illumination : public ::testing::Test {
  protected:
    IlluminationWindow* Open() {
        Choose(window, QStringLiteral("fieldIlluminationAction"));
        auto* plot = window.findChild<IlluminationWindow*>(QStringLiteral("EclairementChamp"));
        if (!plot) throw std::runtime_error("no illumination window");
        return plot;
    }
    static bool WaitReady(IlluminationWindow* plot) {
        return QTest::qWaitFor([&] { return plot->Ready(); }, 20000);
    }

    ScriptedWindow window;
    QTemporaryDir folder;
};

TEST_F(Illumination, OpensFromTheMenuAndFollowsCalculerAndOpen) {
    IlluminationWindow* plot = Open();
    EXPECT_TRUE(plot->isVisible());
    EXPECT_FALSE(plot->isModal());
    EXPECT_EQ(plot->windowTitle(), QStringLiteral("Éclairement du champ"));
    // It traces completed runs of the main window: none yet.
    EXPECT_FALSE(plot->Ready());
    EXPECT_TRUE(Label(*plot, QStringLiteral("etat"))->text().contains(QStringLiteral("Calculer")));
    Click(window, QStringLiteral("calculer"));
    ASSERT_TRUE(WaitReady(plot));
    // Traced from the main window's finished state, not from a calculation of its own.
    EXPECT_EQ(std::memcmp(&window.LastCompleted()->state.DesignResults,
                          &window.State().DesignResults, sizeof(zyk::TDesignResults)),
              0);
    // The default design: the eyepiece's field is fully lit, traced and by the panel.
    EXPECT_EQ(plot->Report()->edge.least, 100);
    const auto* chart = plot->findChild<QChartView*>(QStringLiteral("courbe"))->chart();
    QStringList names;
    for (QAbstractSeries* series : chart->series()) names << series->name();
    for (const char* name :
         {"vers l'ouverture du tube", "vers le miroir primaire", "latéral", "modèle du panneau",
          "pleine lumière (ZYK)", "bord de l'oculaire", "formule mince (autres calculateurs)"})
        EXPECT_TRUE(names.contains(QString::fromUtf8(name))) << name;
    EXPECT_TRUE(Label(*plot, QStringLiteral("chiffres"))
                    ->text()
                    .contains(QStringLiteral("Bord du champ de l'oculaire")));
    // The status line is plain text, so that a failure's words show as written (no "&amp;"),
    // and its sentence keeps every character of the design's line.
    const QLabel* status = Label(*plot, QStringLiteral("etat"));
    EXPECT_EQ(status->textFormat(), Qt::PlainText);
    // It says which field it traced, which the same eyepiece in "Mes oculaires" may not share.
    EXPECT_TRUE(status->text().startsWith(
        QStringLiteral("Conception : D 300 mm, F 1500 mm, petit axe 70.00 mm, oculaire "
                       "12.0 mm / 82° — porte-oculaire non tracé. Champ tracé : celui de "
                       "l'oculaire de la conception, sans diaphragme")))
        << status->text().toStdString();

    Type(window, QStringLiteral("foc1ot"), QStringLiteral("40"));
    Click(window, QStringLiteral("calculer"));
    EXPECT_FALSE(plot->Ready());  // the new trace runs; the old figures stay meanwhile
    ASSERT_TRUE(WaitReady(plot));
    EXPECT_LT(plot->Report()->edge.least, 70);

    const QString path = folder.filePath(QStringLiteral("conception.zyk"));
    ASSERT_TRUE(WriteDesignFile(path.toStdString(), {{Field::Designation, "x"}}));
    window.openAnswers.push_back(path.toStdString());
    Choose(window, QStringLiteral("openAction"));
    EXPECT_FALSE(plot->Ready());
    ASSERT_TRUE(WaitReady(plot));
    EXPECT_EQ(plot->Report()->edge.least, 100);
}

QLineSeries* SeriesNamed(const QChart* chart, const QString& name) {
    for (QAbstractSeries* series : chart->series())
        if (series->name() == name) return qobject_cast<QLineSeries*>(series);
    return nullptr;
}

// The thin-mirror formula's curve: dotted, as many points as the traced curves, and the user
// hides it and shows it again with its check box, legend marker included, across a new trace.
TEST_F(Illumination, TheThinFormulasCurveCanBeHiddenAndShownAgain) {
    IlluminationWindow* plot = Open();
    Click(window, QStringLiteral("calculer"));
    ASSERT_TRUE(WaitReady(plot));
    const auto* view = plot->findChild<QChartView*>(QStringLiteral("courbe"));
    const QString name = QStringLiteral("formule mince (autres calculateurs)");
    QLineSeries* thin = SeriesNamed(view->chart(), name);
    ASSERT_NE(thin, nullptr);
    const QLineSeries* traced = SeriesNamed(view->chart(), QStringLiteral("latéral"));
    ASSERT_NE(traced, nullptr);
    EXPECT_EQ(thin->count(), traced->count());
    EXPECT_EQ(thin->pen().style(), Qt::DotLine);
    EXPECT_TRUE(thin->isVisible());
    // The default design's thin field: (68*1500 - 250*300) / 1250 = 21.6 mm across, so the
    // curve is 100 % at the centre and below it at the profile's end.
    EXPECT_EQ(thin->at(0).y(), 100);
    EXPECT_LT(thin->at(thin->count() - 1).y(), 100);
    const auto* assumes = plot->findChild<QLabel*>(QStringLiteral("hypotheseMince"));
    ASSERT_NE(assumes, nullptr);
    EXPECT_TRUE(assumes->text().contains(QStringLiteral("perpendiculaire au faisceau")));
    EXPECT_FALSE(assumes->text().contains(QLatin1Char('\n')));

    auto* box = plot->findChild<QCheckBox*>(QStringLiteral("formuleMince"));
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isChecked());
    const auto markerVisible = [&](QLineSeries* series) {
        const auto markers = view->chart()->legend()->markers(series);
        return !markers.isEmpty() && markers.front()->isVisible();
    };
    EXPECT_TRUE(markerVisible(thin));
    box->click();
    EXPECT_FALSE(thin->isVisible());
    EXPECT_FALSE(markerVisible(thin));
    EXPECT_TRUE(traced->isVisible());
    // Hidden it stays hidden on the next design's curves.
    Type(window, QStringLiteral("foc1ot"), QStringLiteral("40"));
    Click(window, QStringLiteral("calculer"));
    ASSERT_TRUE(WaitReady(plot));
    thin = SeriesNamed(view->chart(), name);
    ASSERT_NE(thin, nullptr);
    EXPECT_FALSE(thin->isVisible());
    box->click();
    EXPECT_TRUE(thin->isVisible());
    EXPECT_TRUE(markerVisible(thin));
}

TEST_F(Illumination, ExportsReadBack) {
    window.App().SetPresentation({.decimal = ','});
    Type(window, QStringLiteral("foc1ot"), QStringLiteral("40"));
    Click(window, QStringLiteral("calculer"));
    IlluminationWindow* plot = Open();
    ASSERT_TRUE(WaitReady(plot));

    const QString png = folder.filePath(QStringLiteral("courbe.png"));
    ASSERT_TRUE(plot->ExportPlot(png));
    const QImage image(png);
    EXPECT_FALSE(image.isNull());
    EXPECT_GE(image.width(), 400);

    const QString mapPng = folder.filePath(QStringLiteral("carte.png"));
    ASSERT_TRUE(plot->ExportMap(mapPng));
    EXPECT_FALSE(QImage(mapPng).isNull());

    for (const QString& name : {QStringLiteral("courbe.svg"), QStringLiteral("carte.svg")}) {
        const QString svg = folder.filePath(name);
        ASSERT_TRUE(name.startsWith(QStringLiteral("courbe")) ? plot->ExportPlot(svg)
                                                              : plot->ExportMap(svg));
        QFile file(svg);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        QXmlStreamReader xml(&file);
        ASSERT_TRUE(xml.readNextStartElement()) << name.toStdString();
        EXPECT_EQ(xml.name(), QStringLiteral("svg")) << name.toStdString();
    }

    const QString csv = folder.filePath(QStringLiteral("profil.csv"));
    ASSERT_TRUE(plot->ExportCsv(csv));
    QFile file(csv);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QStringList rows =
        QString::fromUtf8(file.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(rows.size(), static_cast<int>(plot->Report()->profile.points.size()) + 1);
    EXPECT_TRUE(rows.front().startsWith(QStringLiteral("angle (°);rayon (mm);")));
    for (int i = 1; i < rows.size(); ++i) {
        const QStringList cells = rows[i].split(QLatin1Char(';'));
        ASSERT_EQ(cells.size(), 6) << rows[i].toStdString();
        EXPECT_FALSE(rows[i].contains(QLatin1Char('.'))) << rows[i].toStdString();
    }
    EXPECT_EQ(rows[1], QStringLiteral("0,000000;0,0000;100,0000;100,0000;100,0000;100,0000"));

    EXPECT_FALSE(plot->ExportCsv(folder.filePath(QStringLiteral("absent/profil.csv"))));
}

// Three eyepieces whose fields' edges lie within a millimetre of each other: on the plot each
// name stands upright in the plot, crossed by no edge line (its own included), clear of the
// other names; on the map the names and the contours' levels never overlap. So at the window's
// first size and larger.
TEST_F(Illumination, CloseEyepieceEdgesKeepTheirNamesApart) {
    QSettings().clear();
    EyepieceSetStore().Save(
        {{QStringLiteral("Panoptic 24"), QStringLiteral("24"), QStringLiteral("68"), {}, {}},
         {QStringLiteral("Nagler 22"), QStringLiteral("22"), QStringLiteral("76"), {}, {}},
         {QStringLiteral("ES 21"), QStringLiteral("21"), QStringLiteral("82"), {}, {}}},
        {}, {});
    IlluminationWindow* plot = Open();
    Click(window, QStringLiteral("calculer"));
    ASSERT_TRUE(WaitReady(plot));
    ASSERT_EQ(plot->Marks().size(), 3u);
    const auto* view = plot->findChild<QChartView*>(QStringLiteral("courbe"));
    const auto* map = plot->findChild<FieldMapWidget*>(QStringLiteral("carte"));
    for (const QSize larger : {QSize(0, 0), QSize(300, 200)}) {
        plot->resize(plot->size() + larger);
        QTest::qWait(50);
        QChart* chart = view->chart();
        const QRectF area = chart->plotArea();
        // Every edge line's x in the chart's coordinates.
        std::vector<double> edges;
        for (QAbstractSeries* series : chart->series()) {
            auto* line = qobject_cast<QLineSeries*>(series);
            if (line && line->count() == 2 && line->at(0).x() == line->at(1).x())
                edges.push_back(chart->mapToPosition(line->at(0), line).x());
        }
        ASSERT_EQ(edges.size(), 4u);  // full light and three eyepieces
        std::vector<QRectF> tags;
        for (QGraphicsItem* item : chart->childItems())
            if (item->data(0).toString() == QStringLiteral("nomOculaire")) {
                const QRectF box = item->mapRectToParent(item->boundingRect());
                EXPECT_GT(box.height(), box.width());  // upright
                EXPECT_TRUE(area.contains(box));
                for (double x : edges) EXPECT_FALSE(box.left() <= x && x <= box.right()) << x;
                for (const QRectF& other : tags) EXPECT_FALSE(box.intersects(other));
                tags.push_back(box);
            }
        EXPECT_EQ(tags.size(), 3u);
        const std::vector<FieldMapLabel> labels =
            FieldMapLabels(map->rect(), *map->Picture(), map->font());
        ASSERT_EQ(labels.size(), 8u);  // five levels, three names
        for (std::size_t a = 0; a < labels.size(); ++a)
            for (std::size_t b = a + 1; b < labels.size(); ++b)
                EXPECT_FALSE(labels[a].box.intersects(labels[b].box))
                    << labels[a].text.toStdString() << " / " << labels[b].text.toStdString();
    }
    QSettings().clear();
}

}  // namespace
}  // namespace zyk::ui::test
