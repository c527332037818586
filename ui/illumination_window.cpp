// SPDX-License-Identifier: GPL-3.0-or-later
#include "illumination_window.h"

#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QFile>
#include <QFileDialog>
#include <QGraphicsSimpleTextItem>
#include <QHBoxLayout>
#include <QLabel>
#include <QLegendMarker>
#include <QLineSeries>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QSvgGenerator>
#include <QTextStream>
#include <QTimer>
#include <QVBoxLayout>
#include <QValueAxis>
#include <cmath>

#include "background_task.h"
#include "design_follower.h"
#include "errors.h"
#include "eyepiece_set.h"
#include "field_illumination.h"
#include "field_map_widget.h"
#include "main_window.h"
#include "number_text.h"
#include "numbers.h"
#include "stock_table.h"
#include "thin_mirror.h"

namespace zyk::ui {

namespace {

using analysis::Direction;
using analysis::DirectionName;
using analysis::kDegree;
using analysis::ProfilePoint;

constexpr int kMapSize = 101;

// The thin-mirror curve: its name in the legend and what it assumes, in one line.
constexpr const char* kThinName = "formule mince (autres calculateurs)";
constexpr const char* kThinAssumes =
    "Formule mince : le secondaire pris pour un disque du petit axe utile, perpendiculaire au "
    "faisceau, à la distance A. du foyer.";

// The pointer to member lets one loop in Show draw the traced directions and the panel's model
// alike: each row says which number of a profile point it plots.
struct Curve {
    const char* name;
    double ProfilePoint::*value;
    QColor colour;
    Qt::PenStyle style;
};

// The order of the rows is the order in which the curves join the chart. The dashed one is the
// panel's model, set apart from the traced curves in solid line.
const Curve kCurves[] = {
    {DirectionName(Direction::OpenEnd), &ProfilePoint::openEnd, QColor(200, 40, 40), Qt::SolidLine},
    {DirectionName(Direction::Primary), &ProfilePoint::primary, QColor(30, 90, 200), Qt::SolidLine},
    {DirectionName(Direction::Across), &ProfilePoint::across, QColor(20, 150, 60), Qt::SolidLine},
    {"modèle du panneau", &ProfilePoint::panelModel, QColor(60, 60, 60), Qt::DashLine},
};

// The eyepieces' edges: one colour each, in the set's order.
const QColor kMarkColours[] = {QColor(130, 0, 160), QColor(200, 90, 0), QColor(180, 40, 120),
                               QColor(160, 0, 80),  QColor(90, 90, 20), QColor(60, 60, 200)};

// The figures under the plot and the CSV both pass through here, so they write their numbers in
// the same way.
QString Number(double value, int decimals) {
    return QString::fromStdString(Fixed(value, decimals));
}

// A straight line as a series of two points, owned by the chart and already added to it. It has no
// axes yet: the caller must attach them, as Show does for the series it keeps in its list.
QLineSeries* Line(QChart* chart, const QString& name, const QColor& colour, Qt::PenStyle style,
                  double width, QPointF from, QPointF to) {
    auto* line = new QLineSeries(chart);
    line->setName(name);
    line->append(from);
    line->append(to);
    line->setPen(QPen(colour, width, style));
    chart->addSeries(line);
    return line;
}

// Sets up the file and lets the callback draw, with painter units equal to the picture's own. When
// the file cannot be begun, the callback is not called and the answer is false.
bool SaveSvg(const QString& path, QSize size, const std::function<void(QPainter&)>& paint) {
    QSvgGenerator svg;
    svg.setFileName(path);
    svg.setSize(size);
    svg.setViewBox(QRect(QPoint(0, 0), size));
    svg.setTitle(QStringLiteral("ZYK - Éclairement du champ"));
    QPainter painter;
    if (!painter.begin(&svg)) return false;
    paint(painter);
    // The painter must end before the file is looked for, since ending it completes the drawing.
    return painter.end() && QFile::exists(path);
}

}  // namespace

// Reads the user's set afresh at each call. An empty set gives a single mark named "oculaire", a
// name that Show recognises and words differently in the legend.
std::vector<FieldMark> EyepieceMarks(const TDesignValues& values, double designEdgeRadius) {
    const std::vector<analysis::Eyepiece> set = EyepieceSetStore::Instance().Set();
    if (set.empty()) return {{QStringLiteral("oculaire"), designEdgeRadius, kMarkColours[0]}};
    std::vector<FieldMark> marks;
    for (std::size_t i = 0; i < set.size(); ++i) {
        const analysis::Eyepiece& e = set[i];
        // An eyepiece without a name is called by its focal length, to one decimal, so its mark
        // can still be told from the others.
        const QString name = e.name.empty()
                                 ? QString::fromStdString(Fixed(e.focal, 1)) + QStringLiteral(" mm")
                                 : QString::fromStdString(e.name);
        // The colours start again when the set is longer than the table: with six colours, the
        // seventh eyepiece (i = 6) takes 6 % 6 = 0, the first one.
        marks.push_back({name, analysis::FieldOf(values, e).radiusMm,
                         kMarkColours[i % std::size(kMarkColours)]});
    }
    ClearMathFlags();
    return marks;
}

// Builds the widgets, then the chain behind them: Follow offers a design to the follower, which
// calls Trace when one is due; Trace runs the work in the task and, at its end, Show draws the
// result. The task is made before the follower, which keeps to it by reference.
IlluminationWindow::IlluminationWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("EclairementChamp"));
    setWindowTitle(QStringLiteral("Éclairement du champ"));
    auto* layout = new QVBoxLayout(this);

    auto* progressRow = new QHBoxLayout;
    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("etat"));
    progress_ = new QProgressBar(this);
    progress_->setObjectName(QStringLiteral("progression"));
    progress_->setMaximumWidth(240);
    progressRow->addWidget(status_, 1);
    progressRow->addWidget(progress_);
    layout->addLayout(progressRow);

    auto* figures = new QHBoxLayout;
    chart_ = new QChartView(this);
    chart_->setObjectName(QStringLiteral("courbe"));
    chart_->setRenderHint(QPainter::Antialiasing);
    chart_->setMinimumSize(760, 420);
    map_ = new FieldMapWidget(this);
    map_->setObjectName(QStringLiteral("carte"));
    figures->addWidget(chart_, 3);
    figures->addWidget(map_, 2);
    layout->addLayout(figures, 1);

    // The thin-mirror curve of other calculators, shown or hidden by the user.
    auto* thinRow = new QHBoxLayout;
    thinCurve_ = new QCheckBox(QString::fromUtf8(kThinName), this);
    thinCurve_->setObjectName(QStringLiteral("formuleMince"));
    // Checked before any plot exists; Show later asks the box whether the new curve is to be seen.
    thinCurve_->setChecked(true);
    auto* thinAssumes = new QLabel(QString::fromUtf8(kThinAssumes), this);
    thinAssumes->setObjectName(QStringLiteral("hypotheseMince"));
    thinRow->addWidget(thinCurve_);
    thinRow->addWidget(thinAssumes, 1);
    layout->addLayout(thinRow);

    figures_ = new QLabel(this);
    figures_->setObjectName(QStringLiteral("chiffres"));
    figures_->setTextFormat(Qt::RichText);
    figures_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    figures_->setWordWrap(true);
    layout->addWidget(figures_);

    auto* buttons = new QHBoxLayout;
    const char* exports[] = {"Exporter la courbe ...", "Exporter la carte ...",
                             "Exporter le profil (CSV) ..."};
    for (int what = 0; what < 3; ++what) {
        auto* button = new QPushButton(QString::fromUtf8(exports[what]), this);
        // Captured by value, because the click comes after the loop has ended. The number picks
        // the export: 0 the plot, 1 the map, 2 the profile.
        connect(button, &QPushButton::clicked, this, [this, what] { ExportWithDialog(what); });
        buttons->addWidget(button);
    }
    buttons->addStretch(1);
    auto* close = new QPushButton(QStringLiteral("Fermer"), this);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    buttons->addWidget(close);
    layout->addLayout(buttons);

    // A child of the window, yet the destructor deletes it by hand: Qt would delete it in the base
    // class, after done_ and total_, which the worker uses, are gone.
    task_ = new BackgroundTask(this);
    follower_ = new DesignFollower(*this, *task_, [this](auto design) { Trace(design); });
    status_->setText(QStringLiteral(
        "Aucune conception calculée : appuyez sur « Calculer » dans la fenêtre principale."));
    // The eyepieces' marks follow the set; the trace does not depend on it.
    connect(&EyepieceSetStore::Instance(), &EyepieceSetStore::changed, this, [this] {
        // Before the first trace there is nothing to mark; the new set is read when a report is
        // shown.
        if (!report_) return;
        // Copies, because Show assigns to the very members these come from.
        const analysis::FieldReport report = *report_;
        const CalculationState state = state_;
        Show(state, report);
    });

    poll_ = new QTimer(this);
    // Ten looks a second at the worker's counters. Trace starts the timer and the end of the work
    // stops it, so nothing is polled between traces.
    poll_->setInterval(100);
    connect(poll_, &QTimer::timeout, this, &IlluminationWindow::ShowProgress);
    progress_->hide();
}

IlluminationWindow::~IlluminationWindow() {
    // Before the members the worker writes: stops the trace and waits for its end.
    delete task_;
}

// Starts nothing by itself: the follower decides when Trace is called.
void IlluminationWindow::Follow(std::shared_ptr<const CompletedDesign> design) {
    follower_->Offer(std::move(design));
}

// The report is shared by two functions: the first fills it in the worker, the second reads it
// when the work has ended. The window's own report_ stays untouched until Show, so the old figures
// remain on view meanwhile.
void IlluminationWindow::Trace(std::shared_ptr<const CompletedDesign> design) {
    ready_ = false;
    // Both counters go back to zero before the start: the worker counts in them, and a total of
    // zero tells ShowProgress that the amount of work is not known yet.
    done_ = 0;
    total_ = 0;
    auto report = std::make_shared<analysis::FieldReport>();
    task_->Start(
        [this, design, report](const std::atomic<bool>& stop) {
            // The control holds the addresses of the task's stop flag and of the window's
            // counters, so all of these must outlive the worker.
            const RunControl control{.stop = &stop, .done = &done_, .total = &total_};
            *report = analysis::TraceFieldReport(design->state, control, kMapSize);
        },
        [this, design, report](std::exception_ptr failure) {
            // Done first, before the outcome is looked at, so the bar also goes away after a
            // failure or a cancelled trace.
            poll_->stop();
            progress_->hide();
            if (failure) {
                // The message is escaped because the label may read its text as markup; a "<" in
                // it would otherwise be taken for a tag.
                status_->setText(QString::fromStdString(FailureText(failure)).toHtmlEscaped());
                return;
            }
            // Either sign is enough to drop the report: a trace cut short may be incomplete, so it
            // is not drawn and ready_ stays false.
            if (report->cancelled || task_->StopFlag()) return;
            // Shown before the flag and the signal, so whoever receives reportReady finds the
            // report, the plot and the figures in place.
            Show(design->state, *report);
            ready_ = true;
            ++tracesComputed_;
            emit reportReady();
        });
    status_->setText(QStringLiteral("Tracé des rayons en cours ..."));
    // An empty range makes Qt show a busy bar, until ShowProgress learns the total.
    progress_->setRange(0, 0);
    progress_->show();
    poll_->start();
}

void IlluminationWindow::ShowProgress() {
    const int total = total_.load(), done = done_.load();
    if (total > 0) {
        // The two counters are read one after the other while the worker may be moving them, so
        // the value is held to the range: 120 of 100 shows as 100. QProgressBar ignores a value
        // beyond its maximum.
        progress_->setRange(0, total);
        progress_->setValue(std::min(done, total));
    }
}

// Stores the report and its state, then builds a whole new chart from them: axes, curves, edge
// lines, names. The chart replaces the old one, and the map and the texts follow. Everything is
// read from the stored copies, not from the arguments.
void IlluminationWindow::Show(const CalculationState& state, const analysis::FieldReport& traced) {
    report_ = traced;
    state_ = state;
    const analysis::FieldReport& report = *report_;
    const TDesignValues& v = state_.DesignValues;
    const TDesignResults& r = state_.DesignResults;
    const double F = v.PrimaryFocal;
    const double edgeDeg = analysis::EyepieceEdgeDeg(state_);
    // Degrees become radians before the conversion to millimetres. With the tangent rule, a focal
    // length of 1000 mm and an edge at 1° give 1000 x tan(1°) = 17.46 mm.
    const double edgeRadius = analysis::FieldRadiusMm(F, edgeDeg * kDegree);
    const double fullLightRadius = r.FullLightDiameter / 2;
    // The last point sets the width of the plot, so the profile must hold at least one point and
    // end with its largest radius.
    const double end = report.profile.points.back().radiusMm;

    auto* chart = new QChart;
    chart->setTitle(QStringLiteral("Éclairement du champ (tracé de rayons)"));
    // Beside the plot, one entry a line: the names stay whole.
    chart->legend()->setAlignment(Qt::AlignRight);
    auto* x = new QValueAxis(chart);
    x->setTitleText(QStringLiteral("rayon du champ dans le plan focal (mm)"));
    x->setRange(0, end);
    x->applyNiceNumbers();
    x->setLabelFormat(QStringLiteral("%.0f"));
    // Read after applyNiceNumbers, which may widen the range. The upper scale and the level lines
    // use this value, so they reach the same right-hand edge as the lower scale.
    const double axisEnd = x->max();
    auto* y = new QValueAxis(chart);
    y->setTitleText(QStringLiteral("lumière du miroir (%)"));
    y->setRange(0, 100);
    // Eleven ticks from 0 to 100 put one at every 10 %.
    y->setTickCount(11);
    y->setLabelFormat(QStringLiteral("%.0f"));
    // The second scale: minutes of arc on the sky, where the field radius is F tan(angle).
    auto* arc = new QCategoryAxis(chart);
    arc->setTitleText(QStringLiteral("rayon du champ sur le ciel (minutes d'arc)"));
    // Each label stands at its own value; by default Qt would centre it in the interval.
    arc->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    // The range is in millimetres, as on the lower axis: only the labels speak of minutes, and
    // that keeps the two scales in line.
    arc->setRange(0, axisEnd);
    // Radians to degrees, then to minutes: 0.02 rad is 1.146°, or 68.8'.
    const double endMinutes = analysis::FieldAngleRadians(F, axisEnd) / kDegree * 60;
    // The step grows with the field to keep the labels few: 68.8' takes steps of 10 and gives 0 to
    // 60, seven labels; 130' takes steps of 30 and gives 0 to 120, five labels.
    const double step = endMinutes > 300 ? 60 : endMinutes > 120 ? 30 : endMinutes > 50 ? 10 : 5;
    // Each round number of minutes goes back to degrees, radians and then millimetres, which is
    // where its label is placed.
    for (double m = 0; m <= endMinutes; m += step)
        arc->append(QString::number(m, 'f', 0), analysis::FieldRadiusMm(F, m / 60 * kDegree));
    // The axes must belong to the chart before a series can be attached to them, further down.
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(arc, Qt::AlignTop);
    chart->addAxis(y, Qt::AlignLeft);

    // Gathers the series as they are made, for the loop that attaches the axes. One left out would
    // not follow the plot's scales.
    std::vector<QLineSeries*> all;
    for (const Curve& curve : kCurves) {
        auto* series = new QLineSeries(chart);
        series->setName(QString::fromUtf8(curve.name));
        for (const ProfilePoint& p : report.profile.points)
            series->append(p.radiusMm, p.*curve.value);
        series->setPen(QPen(curve.colour, 2, curve.style));
        chart->addSeries(series);
        all.push_back(series);
    }
    // The thin model's light at the same radii, dotted: what most other calculators assume.
    // Its figures are stored as the core stores them; the toolkit's own flags are not ours.
    ClearMathFlags();
    auto* thin = new QLineSeries(chart);
    thin->setName(QString::fromUtf8(kThinName));
    // Worked out here from the design, not taken from the report, at the radii of the traced
    // points so that the curves compare point for point.
    for (const ProfilePoint& p : report.profile.points)
        thin->append(p.radiusMm, analysis::ThinMirrorLight(v, p.radiusMm));
    thin->setPen(QPen(QColor(0, 150, 160), 2, Qt::DotLine));
    chart->addSeries(thin);
    all.push_back(thin);
    thin->setVisible(thinCurve_->isChecked());
    // The connection ends with the series, which is a child of the chart and goes when the next
    // Show deletes it; so connections do not pile up.
    connect(thinCurve_, &QCheckBox::toggled, thin, &QLineSeries::setVisible);
    all.push_back(Line(chart, QStringLiteral("pleine lumière (ZYK)"), QColor(240, 160, 0),
                       Qt::SolidLine, 1.5, {fullLightRadius, 0}, {fullLightRadius, 100}));
    // The edge of every eyepiece the user keeps, named on the plot; without a set, the design's.
    const std::vector<FieldMark> marks = EyepieceMarks(v, edgeRadius);
    // The pointers lead into the marks above, which must not change while this list is in use; it
    // does not outlive this call.
    std::vector<std::pair<QLineSeries*, const FieldMark*>> named;
    for (const FieldMark& mark : marks) {
        QLineSeries* line =
            Line(chart,
                 mark.name == QStringLiteral("oculaire") ? QStringLiteral("bord de l'oculaire")
                                                         : QStringLiteral("bord : ") + mark.name,
                 mark.colour, Qt::SolidLine, 1.5, {mark.radiusMm, 0}, {mark.radiusMm, 100});
        line->setObjectName(QStringLiteral("bordOculaire"));
        all.push_back(line);
        named.emplace_back(line, &mark);
    }
    // The 75 % and 70 % lines read off the scale: no legend entry of their own.
    for (double level : {75.0, 70.0}) {
        QLineSeries* line =
            Line(chart, QString(), QColor(120, 120, 120),
                 level == 75 ? Qt::DotLine : Qt::DashDotLine, 1, {0, level}, {axisEnd, level});
        all.push_back(line);
        // The legend has a marker for the line because Line has already added it to the chart;
        // before that there would be nothing to hide.
        for (QLegendMarker* marker : chart->legend()->markers(line)) marker->setVisible(false);
    }
    // Both axes for each series, so that all share one scale. The scale in minutes gets no series:
    // it just carries labels.
    for (QLineSeries* series : all) {
        series->attachAxis(x);
        series->attachAxis(y);
    }
    // The names beside their lines, at the top of the plot, kept there when the plot moves.
    std::vector<std::pair<QGraphicsSimpleTextItem*, std::pair<QLineSeries*, double>>> tags;
    for (const auto& [line, mark] : named) {
        // A child item of the chart, so it moves and is deleted with it.
        auto* tag = new QGraphicsSimpleTextItem(mark->name, chart);
        tag->setBrush(mark->colour);
        QFont font = tag->font();
        font.setPointSizeF(8);
        tag->setFont(font);
        tag->setRotation(-90);
        tag->setData(0, QStringLiteral("nomOculaire"));
        // The radius is copied, not the pointer to the mark, because the list is used again after
        // this function has returned.
        tags.push_back({tag, {line, mark->radiusMm}});
    }
    // Captures by value: it runs at each later move of the plot, when the local variables are
    // gone.
    const auto place = [chart, tags] {
        for (const auto& [tag, where] : tags) {
            // The position follows the axes attached to the line. The bounding box is that of the
            // unturned text, so its width counts downwards: a name 60 wide and 12 high is moved by
            // (-13, +64) and then spans 4 to 64 below the top, one unit to the left of its line.
            const QPointF top = chart->mapToPosition(QPointF(where.second, 100), where.first);
            // Rotated, the text runs upwards from its position: start it below the top.
            tag->setPos(
                top + QPointF(-tag->boundingRect().height() - 1, tag->boundingRect().width() + 4));
        }
    };
    // The chart is both sender and context, so the connection goes with it when it is replaced.
    connect(chart, &QChart::plotAreaChanged, chart, place);
    // The view gives up the former chart when it takes a new one, and the caller has to delete it.
    // Its series, axes and names go with it.
    QChart* old = chart_->chart();
    chart_->setChart(chart);
    delete old;
    // Once by hand now that the chart is in its view, so the names have their places without
    // waiting for the plot to move.
    place();

    if (report.map) map_->SetMap(*report.map, fullLightRadius, marks);

    // The figures in a few lines, the panel's beside the traced ones.
    QStringList levels;
    for (double level : analysis::kContourLevels) levels << Number(level, 0);
    QString text = QStringLiteral("<b>Rayon où la lumière passe sous</b> %1 % :")
                       .arg(levels.join(QStringLiteral(" / ")));
    for (const analysis::DirectionEntry& direction : analysis::kDirections) {
        QStringList radii;
        // Keeps the report's order, so the radii match the levels in the heading as long as both
        // list them alike. A level not reached gives a dash, which holds its place in the row.
        for (const analysis::ContourRadius& c : report.contours.radii)
            if (c.direction == direction.direction)
                radii << (c.found ? Number(c.radiusMm, 2) : QStringLiteral("—"));
        text += QStringLiteral("<br>&nbsp;&nbsp;%1 : %2 mm")
                    .arg(QString::fromUtf8(direction.name), radii.join(QStringLiteral(" / ")));
    }
    // The edge is written in minutes of arc, hence the factor 60: 0.5° reads 30'. All the values
    // go into one call of arg, in the order of their numbers.
    text += QStringLiteral(
                "<br><b>Bord du champ de l'oculaire</b> (rayon %1 mm, %2') : tracé "
                "minimum %3 % (azimut %4°), moyenne %5 % ; panneau %6 %. Champ de "
                "pleine lumière du panneau : rayon %7 mm.")
                .arg(Number(edgeRadius, 2), Number(edgeDeg * 60, 1), Number(report.edge.least, 1),
                     Number(report.edge.leastAzimuthDeg, 0), Number(report.edge.mean, 1),
                     Number(r.EdgeIllumination, 1), Number(fullLightRadius, 2));
    const analysis::ThinMirror thinFigures = analysis::ThinMirrorFigures(v);
    // The inner text is filled in first and then placed as one value; when the formula has no
    // full-light field, the word "aucun" stands there instead of a radius.
    text +=
        QStringLiteral(
            "<br><b>Formule mince</b> (autres calculateurs) : champ de pleine "
            "lumière %1, décalage %2 mm, lumière au bord de l'oculaire %3 %.")
            .arg(thinFigures.fullLightExists
                     ? QStringLiteral("rayon %1 mm")
                           .arg(Number(thinFigures.fullLightDiameter / 2, 2))
                     : QStringLiteral("aucun"),
                 Number(thinFigures.offset, 3), Number(analysis::ThinMirrorEdgeLight(state_), 1));
    figures_->setText(text);
    // Takes the place of the message about the running trace, and names the design the figures
    // belong to.
    status_->setText(
        QStringLiteral("Conception : D %1 mm, F %2 mm, petit axe %3 mm, oculaire %4 mm / %5°.")
            .arg(Number(v.PrimaryDiameter, 0), Number(F, 0), Number(v.MinorAxis, 2),
                 Number(v.EyepieceFocal, 1), Number(v.EyepieceField, 0)));
}

// A reference to the map's own list, so its content changes with the next Show; a caller who needs
// the present marks later has to copy them.
const std::vector<FieldMark>& IlluminationWindow::Marks() const {
    return map_->Marks();
}

// The SVG is rendered anew at the view's present size, the PNG is grabbed from the screen widget.
// A name without .svg gets PNG data whatever its suffix.
bool IlluminationWindow::ExportPlot(const QString& path) {
    if (!report_) return false;
    if (path.endsWith(QStringLiteral(".svg"), Qt::CaseInsensitive))
        return SaveSvg(path, chart_->size(), [&](QPainter& painter) { chart_->render(&painter); });
    return chart_->grab().save(path, "PNG");
}

// Painted by the widget's own Paint into a rectangle of fixed size, so the file does not depend on
// how large the window is.
bool IlluminationWindow::ExportMap(const QString& path) {
    if (!report_) return false;
    const QSize size(560, 480);
    if (path.endsWith(QStringLiteral(".svg"), Qt::CaseInsensitive))
        return SaveSvg(path, size,
                       [&](QPainter& painter) { map_->Paint(painter, QRect(QPoint(0, 0), size)); });
    // The pixels start uninitialised, so Paint has to cover the whole rectangle.
    QImage image(size, QImage::Format_RGB32);
    QPainter painter(&image);
    map_->Paint(painter, image.rect());
    // The painter lets go of the image before it is saved.
    painter.end();
    return image.save(path, "PNG");
}

bool IlluminationWindow::ExportCsv(const QString& path) const {
    if (!report_) return false;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    // Semicolons and the locale's decimal separator, as a spreadsheet expects them in France.
    QString text = QStringLiteral("angle (°);rayon (mm);");
    // These headings come from kDirections, the values below from a fixed list (open end, primary,
    // across): a change of order in one needs the same change in the other.
    for (const analysis::DirectionEntry& direction : analysis::kDirections)
        text += QString::fromUtf8(direction.name) + QStringLiteral(" (%);");
    text += QStringLiteral("modèle du panneau (%)\r\n");
    for (const ProfilePoint& p : report_->profile.points)
        text += QStringList{Number(p.angleDeg, 6), Number(p.radiusMm, 4), Number(p.openEnd, 4),
                            Number(p.primary, 4),  Number(p.across, 4),   Number(p.panelModel, 4)}
                    .join(QLatin1Char(';')) +
                QStringLiteral("\r\n");
    // Opening with Truncate has already emptied an older file of that name, so a false here can
    // leave a partial one. The flush makes errors that the buffer hides count as failures.
    return file.write(text.toUtf8()) > 0 && file.flush();
}

// One path for the three buttons: the number picks the filter, the proposed name and the export.
// Without a report, no dialog opens.
void IlluminationWindow::ExportWithDialog(int what) {
    if (!report_) return;
    const QString filters[] = {QStringLiteral("Image PNG (*.png);;Image SVG (*.svg)"),
                               QStringLiteral("Image PNG (*.png);;Image SVG (*.svg)"),
                               QStringLiteral("Tableur CSV (*.csv)")};
    const QString names[] = {QStringLiteral("eclairement-courbe.png"),
                             QStringLiteral("eclairement-carte.png"),
                             QStringLiteral("eclairement-profil.csv")};
    QString selected;
    QString path = QFileDialog::getSaveFileName(this, QStringLiteral("Exporter"), names[what],
                                                filters[what], &selected);
    ClearMathFlags();  // as after any dialog
    if (path.isEmpty()) return;
    // An image name typed without a suffix takes it from the chosen filter, since the exports read
    // the format from the name: "carte" with the SVG filter becomes "carte.svg".
    if (what < 2 && !path.contains(QLatin1Char('.')))
        path += selected.contains(QStringLiteral("svg")) ? QStringLiteral(".svg")
                                                         : QStringLiteral(".png");
    const bool written = what == 0   ? ExportPlot(path)
                         : what == 1 ? ExportMap(path)
                                     : ExportCsv(path);
    // This message is markup, for its colour, so the path is escaped: a folder name with "&" or
    // "<" is then shown as written.
    if (!written)
        status_->setText(QStringLiteral("<span style='color:#b00000'>Impossible d'écrire %1</span>")
                             .arg(path.toHtmlEscaped()));
}

}  // namespace zyk::ui
