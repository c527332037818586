// SPDX-License-Identifier: GPL-3.0-or-later
#include "illumination/illumination_window.h"

#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QFile>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineSeries>
#include <QPainter>
#include <QPushButton>
#include <QSvgGenerator>
#include <QVBoxLayout>
#include <cmath>

#include "app/app_context.h"
#include "direction_words.h"
#include "drawing/completed_design.h"
#include "drawing/field_colours.h"
#include "drawing/focuser_text.h"
#include "drawing/texts.h"
#include "field_illumination.h"
#include "illumination/field_map_widget.h"
#include "illumination/illumination_chart.h"
#include "numbers.h"
#include "settings/eyepiece_set.h"
#include "work/background_task.h"
#include "work/design_follower.h"

namespace zyk::ui {

namespace {

using analysis::ProfilePoint;

constexpr int kMapSize = 101;

// The drawing comes as a callback, so the plot and the map share one file set-up. False means the
// file could not be begun, ended or found afterwards.
bool SaveSvg(const QString& path, QSize size, const std::function<void(QPainter&)>& paint) {
    QSvgGenerator svg;
    svg.setFileName(path);
    svg.setSize(size);
    // The view box has the same numbers as the size, so one painter unit is one unit of the
    // picture: a 560 by 480 map is drawn in 0..560 by 0..480.
    svg.setViewBox(QRect(QPoint(0, 0), size));
    svg.setTitle(QStringLiteral("ZYK - ") + QTr("Éclairement du champ"));
    QPainter painter;
    if (!painter.begin(&svg)) return false;
    paint(painter);
    // end() comes first because it finishes the file; the test on the disk then looks at the
    // finished result.
    return painter.end() && QFile::exists(path);
}

}  // namespace

// The widgets are made without their texts, which Retranslate gives them. The task must exist
// before the follower, which takes a reference to it, and before Retranslate, which calls it.
IlluminationWindow::IlluminationWindow(AppContext& app, QWidget* parent)
    : QWidget(parent, Qt::Window), app_(app) {
    setObjectName(QStringLiteral("EclairementChamp"));
    auto* layout = new QVBoxLayout(this);

    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("etat"));
    // Its texts are plain: a failure's own words are shown as written, never read as markup.
    status_->setTextFormat(Qt::PlainText);
    layout->addWidget(status_);

    auto* figures = new QHBoxLayout;
    chart_ = new QChartView(this);
    chart_->setObjectName(QStringLiteral("courbe"));
    chart_->setRenderHint(QPainter::Antialiasing);
    chart_->setMinimumSize(760, 420);
    map_ = new FieldMapWidget(this);
    map_->setObjectName(QStringLiteral("carte"));
    // Stretch 3 to 2: where the minimum sizes allow, 1000 pixels of width give about 600 to the
    // plot and 400 to the map.
    figures->addWidget(chart_, 3);
    figures->addWidget(map_, 2);
    layout->addLayout(figures, 1);

    // The thin-mirror curve of other calculators, shown or hidden by the user.
    auto* thinRow = new QHBoxLayout;
    thinCurve_ = new QCheckBox(this);
    thinCurve_->setObjectName(QStringLiteral("formuleMince"));
    // The box holds the user's choice from one plot to the next: Show reads it each time it builds
    // a new curve.
    thinCurve_->setChecked(true);
    thinAssumes_ = new QLabel(this);
    thinAssumes_->setObjectName(QStringLiteral("hypotheseMince"));
    thinRow->addWidget(thinCurve_);
    thinRow->addWidget(thinAssumes_, 1);
    layout->addLayout(thinRow);

    figures_ = new QLabel(this);
    figures_->setObjectName(QStringLiteral("chiffres"));
    figures_->setTextFormat(Qt::RichText);
    figures_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    figures_->setWordWrap(true);
    layout->addWidget(figures_);

    auto* buttons = new QHBoxLayout;
    for (int what = 0; what < 3; ++what) {
        exports_[what] = new QPushButton(this);
        // The number is captured by value, since the loop is over when the button is clicked. Its
        // meaning (0 plot, 1 map, 2 profile) must match Retranslate and the arrays of
        // ExportWithDialog.
        connect(exports_[what], &QPushButton::clicked, this,
                [this, what] { ExportWithDialog(what); });
        buttons->addWidget(exports_[what]);
    }
    buttons->addStretch(1);
    close_ = new QPushButton(this);
    connect(close_, &QPushButton::clicked, this, &QWidget::close);
    buttons->addWidget(close_);
    layout->addLayout(buttons);

    task_ = std::make_unique<BackgroundTask>();
    follower_ = new DesignFollower(*this, *task_, [this](auto design) { Trace(design); });
    // No report and no trace yet, so this first call also leaves the "no design yet" words in the
    // status line.
    Retranslate();
    // The eyepieces' marks follow the set; the trace depends only on the focuser's bore.
    // Another unit or separator: the same trace written again.
    connect(&app_, &AppContext::presentationChanged, this, [this] {
        if (report_) Show(state_, *report_);
    });
    connect(&app_.Eyepieces(), &EyepieceSetStore::changed, this, [this] {
        // Compared with the bore of the trace last asked, not of the one shown: another change of
        // the set during a trace does not restart it while the bore stays the same.
        if (app_.Eyepieces().Bore() != bore_) {
            follower_->Redo();
            return;
        }
        if (!report_) return;
        // Show assigns to report_ and state_, so it gets copies and its arguments stay apart from
        // the members it writes.
        const analysis::FieldReport report = *report_;
        const CalculationState state = state_;
        Show(state, report);
    });
}

IlluminationWindow::~IlluminationWindow() {
    // Before the members the worker writes: stops the trace and waits for its end.
    task_.reset();
}

void IlluminationWindow::Retranslate() {
    setWindowTitle(QTr("Éclairement du champ"));
    thinCurve_->setText(ThinMirrorName());
    thinAssumes_->setText(ThinMirrorAssumes());
    exports_[0]->setText(QTr("Exporter la courbe ..."));
    exports_[1]->setText(QTr("Exporter la carte ..."));
    exports_[2]->setText(QTr("Exporter le profil (CSV) ..."));
    close_->setText(QTr("Fermer"));
    task_->ShowProgressOver(this, QTr("Tracé des rayons en cours ..."));
    // The plot, its names and the figures are written as they are shown.
    if (report_) Show(CalculationState(state_), analysis::FieldReport(*report_));
    // After Show, which puts the design's line in the status: while a new trace runs, its message
    // must have the last word. With a report and no trace, the line written by Show stays.
    if (tracing_)
        ShowStatus(QTr("Tracé des rayons en cours ..."));
    else if (!report_)
        ShowStatus(NoDesignYetText());
}

void IlluminationWindow::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) Retranslate();
    QWidget::changeEvent(event);
}

void IlluminationWindow::Follow(std::shared_ptr<const CompletedDesign> design) {
    follower_->Offer(std::move(design));
}

// The worker function writes no member itself: it fills a report of its own and sends each result
// through Post, because Show and ModelPoint work on widgets. The last function handles the
// outcome.
void IlluminationWindow::Trace(std::shared_ptr<const CompletedDesign> design) {
    // The two flags end at different moments: tracing_ falls when the traced curves are shown,
    // ready_ rises when the panel's model is complete as well.
    ready_ = false;
    tracing_ = true;
    // Read here where the settings live; the figures shown say which bore they were traced with.
    bore_ = app_.Eyepieces().Bore();
    task_->Start(
        [this, design, bore = bore_](const RunControl& control) {
            // With PanelCurve::Later the model is left to AddPanelModel below, so the curves need
            // not wait for it. The bore is the captured copy, as bore_ may change during the
            // trace.
            auto report = std::make_shared<analysis::FieldReport>(analysis::TraceFieldReport(
                design->state, control, kMapSize, analysis::PanelCurve::Later, bore));
            // Nothing has been posted at this point, so a cancelled trace leaves the previous
            // figures as they were.
            if (report->cancelled) return;
            // The traced figures now; the panel's model point by point after them.
            task_->Post([this, design, shown = *report, bore] {
                // The posted function carries its own copy of the report, because the worker goes
                // on writing model values into the original.
                tracing_ = false;
                // Set before Show, which reads it for the focuser's figures and the status line.
                tracedBore_ = bore;
                Show(design->state, shown);
            });
            analysis::AddPanelModel(
                design->state, report->profile, control, [&](std::size_t index) {
                    // The value is read here, on the worker's side, and travels by copy with its
                    // index; the window then writes it into its own report.
                    const double value = report->profile.points[index].panelModel;
                    task_->Post([this, index, value] { ModelPoint(index, value); });
                });
        },
        [this](const WorkOutcome& outcome) {
            // Needed here too: a trace that fails or is cancelled before its curves are posted
            // would otherwise leave the flag set.
            tracing_ = false;
            if (outcome.Failed()) {
                ShowFailure(*status_, outcome);
                return;
            }
            if (!outcome.Completed() || !report_) return;  // a newer design follows
            ready_ = true;
            ++tracesComputed_;
            emit reportReady();
        });
    ShowStatus(QTr("Tracé des rayons en cours ..."));
}

void IlluminationWindow::ShowStatus(const QString& text) {
    // An empty palette takes away the problem colour that ShowProblem may have left.
    status_->setPalette(QPalette());
    status_->setText(text);
}

void IlluminationWindow::ShowProblem(const QString& text) {
    // Just the text's colour changes, chosen to suit the window's palette; it lasts until the next
    // ShowStatus.
    QPalette marked = status_->palette();
    marked.setColor(QPalette::WindowText, ProblemColour(palette()));
    status_->setPalette(marked);
    status_->setText(text);
}

// The value goes into the stored report first, so a redraw for another unit, language or eyepiece
// set keeps the points received so far, and the CSV has them too.
void IlluminationWindow::ModelPoint(std::size_t index, double value) {
    if (!report_ || index >= report_->profile.points.size()) return;
    report_->profile.points[index].panelModel = value;
    // The whole curve is written again rather than one point added: it skips unknown points, so an
    // index in the profile is not an index in the series.
    if (modelSeries_) ShowPanelModel(*modelSeries_, report_->profile);
}

// Draws everything from the stored copies, after a trace as well as after a change of unit,
// language or eyepieces. The marks are worked out once and given to both the plot and the map, so
// the two agree.
void IlluminationWindow::Show(const CalculationState& state, const analysis::FieldReport& traced) {
    report_ = traced;
    state_ = state;
    set_ = app_.Eyepieces().Set();
    // EyepieceEdgeDeg gives degrees and FieldRadiusMm takes radians, hence the factor.
    const double edgeRadius = analysis::FieldRadiusMm(
        state_.DesignValues.PrimaryFocal, analysis::EyepieceEdgeDeg(state_) * analysis::kDegree);
    const Presentation& p = app_.Shown();
    const std::vector<FieldMark> marks = EyepieceMarks(state_.DesignValues, set_, edgeRadius, p);
    const IlluminationChart built = BuildIlluminationChart(state_, *report_, marks);
    // Moved to the new plot before the old one is deleted, so the next ModelPoint writes to the
    // curve on view.
    modelSeries_ = built.panelModel;
    built.thin->setVisible(thinCurve_->isChecked());
    // The series is the receiver, so Qt drops this connection when the series is destroyed.
    connect(thinCurve_, &QCheckBox::toggled, built.thin, &QLineSeries::setVisible);
    // setChart hands the former chart back to its caller, who must delete it.
    QChart* old = chart_->chart();
    chart_->setChart(built.chart);
    delete old;
    if (report_->map)
        map_->SetPicture({*report_->map, state_.DesignResults.FullLightDiameter / 2, marks, p});
    figures_->setText(FiguresText(state_, *report_, p) + QStringLiteral("<br>") +
                      FocuserFiguresText(state_.DesignValues, *report_, tracedBore_, p));
    // "Conception : ... / 82°" and the focuser, in one sentence.
    // Which field is traced, since the same eyepiece reads otherwise where a stop is known.
    ShowStatus(DesignLine(state_.DesignValues, p) + QStringLiteral(" — ") +
               FocuserTracedText(tracedBore_, p) + QLatin1Char('.') + QLatin1Char(' ') +
               QTr("Champ tracé : celui de l'oculaire de la conception, sans diaphragme (champ "
                   "apparent / grossissement), comme le panneau ; « Mes oculaires » trace chaque "
                   "oculaire avec son diaphragme quand il est donné."));
    // Sent at each redraw, so also when no new trace was made.
    emit traceShown();
}

// Read from the picture the map holds, so these are the marks on view; the list is empty before
// the first picture.
std::vector<FieldMark> IlluminationWindow::Marks() const {
    return map_->Picture() ? map_->Picture()->marks : std::vector<FieldMark>{};
}

// The suffix .svg, in any case, gives a vector drawing; any other name gets PNG data, a picture of
// the view as it stands on the screen.
bool IlluminationWindow::ExportPlot(const QString& path) {
    if (!report_) return false;
    if (path.endsWith(QStringLiteral(".svg"), Qt::CaseInsensitive))
        return SaveSvg(path, chart_->size(), [&](QPainter& painter) { chart_->render(&painter); });
    return chart_->grab().save(path, "PNG");
}

bool IlluminationWindow::ExportMap(const QString& path) {
    if (!report_ || !map_->Picture()) return false;
    // A fixed size: the map is painted afresh for the file, whatever the widget's size in the
    // window.
    const QSize size(560, 480);
    if (path.endsWith(QStringLiteral(".svg"), Qt::CaseInsensitive))
        return SaveSvg(path, size, [&](QPainter& painter) {
            PaintFieldMap(painter, QRect(QPoint(0, 0), size), *map_->Picture());
        });
    // QImage does not clear its pixels, so PaintFieldMap has to fill the whole rectangle.
    QImage image(size, QImage::Format_RGB32);
    QPainter painter(&image);
    PaintFieldMap(painter, image.rect(), *map_->Picture());
    painter.end();
    return image.save(path, "PNG");
}

bool IlluminationWindow::ExportCsv(const QString& path) const {
    if (!report_) return false;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    // Semicolons and the locale's decimal separator, as a spreadsheet expects them in France.
    QString text = QTr("angle (°);rayon (mm);");
    // The names follow the order of kDirections, while the rows below write open end, primary,
    // across: the two orders must stay the same.
    for (const analysis::DirectionEntry& direction : analysis::kDirections)
        text += Utf8(words::DirectionName(direction.direction)) + QStringLiteral(" (%);");
    text += PanelModelName() + QStringLiteral(" (%)\r\n");
    const Presentation& shown = app_.Shown();
    for (const ProfilePoint& p : report_->profile.points)
        text += QStringList{Number(p.angleDeg, 6, shown), Number(p.radiusMm, 4, shown),
                            Number(p.openEnd, 4, shown), Number(p.primary, 4, shown),
                            Number(p.across, 4, shown),
                            // Empty while the model is still being computed.
                            std::isnan(p.panelModel) ? QString() : Number(p.panelModel, 4, shown)}
                    .join(QLatin1Char(';')) +
                QStringLiteral("\r\n");
    // A buffered write can succeed before anything reaches the disk; flush brings out a late
    // failure such as a full disk.
    return file.write(text.toUtf8()) > 0 && file.flush();
}

void IlluminationWindow::ExportWithDialog(int what) {
    if (!report_) return;
    const QString images = QTr("Image PNG (*.png);;Image SVG (*.svg)");
    const QString filters[] = {images, images, QTr("Tableur CSV (*.csv)")};
    const QString names[] = {QTr("eclairement-courbe.png"), QTr("eclairement-carte.png"),
                             QTr("eclairement-profil.csv")};
    QString selected;
    QString path =
        QFileDialog::getSaveFileName(this, QTr("Exporter"), names[what], filters[what], &selected);
    ClearMathFlags();  // as after any dialog
    if (path.isEmpty()) return;
    // The suffix carries the chosen format on to the export: "courbe" with the SVG filter becomes
    // "courbe.svg". A CSV name is left as typed.
    if (what < 2 && !path.contains(QLatin1Char('.')))
        path += selected.contains(QStringLiteral("svg")) ? QStringLiteral(".svg")
                                                         : QStringLiteral(".png");
    const bool written = what == 0   ? ExportPlot(path)
                         : what == 1 ? ExportMap(path)
                                     : ExportCsv(path);
    if (!written) ShowProblem(CannotWriteMessage(path));
}

}  // namespace zyk::ui
