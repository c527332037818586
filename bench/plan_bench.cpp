// SPDX-License-Identifier: GPL-3.0-or-later
// The plan drawn once into an image the size of a window (one frame of the coming window), and
// the build sheet written as a PDF, with and without gathering its contents (the trace of the
// profile and the stock table).

#include <benchmark/benchmark.h>

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include "calculation.h"
#include "drawing/build_sheet.h"
#include "drawing/completed_design.h"
#include "drawing/plan_painter.h"
#include "plan_geometry.h"

namespace {

using Finished = zyk::ui::CompletedDesign;

// Times the drawing of the plan, its geometry and the writing of the PDF sheet, all on the default
// design. Each benchmark calculates that design before its loop, so the calculation stays out of
// the measured time. The two sheet benchmarks differ in where the contents are gathered, before
// the loop or inside it, and the gap between their times is the cost of gathering.
Finished DefaultDesign() {
    zyk::CalculationState state;
    zyk::CalculateTexts(state, zyk::DefaultTexts(), '.');
    return *zyk::ui::MakeCompletedDesign(state, zyk::DefaultTexts());
}

void BM_PlanFrame(benchmark::State& bench) {
    const Finished f = DefaultDesign();
    const zyk::ui::PlanDrawing plan =
        zyk::ui::PlanDrawingOf(f.state, "banc", std::nullopt, zyk::Presentation{});
    QImage image(1200, 800, QImage::Format_ARGB32_Premultiplied);
    // 96 units to the inch over 25.4 mm to the inch gives about 3.78 units per mm.
    const double unitsPerMm = 96 / 25.4;
    for (auto _ : bench) {
        // Cleared for every frame, as part of its time, so that no frame is painted over the last
        // one.
        image.fill(Qt::white);
        QPainter painter(&image);
        zyk::ui::PaintPlan(painter, plan,
                           zyk::ui::PlanPlacement(plan, 0.2, unitsPerMm, QPointF(10, 10)));
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_PlanFrame)->Unit(benchmark::kMillisecond);

void BM_PlanGeometry(benchmark::State& bench) {
    const Finished f = DefaultDesign();
    for (auto _ : bench) benchmark::DoNotOptimize(zyk::analysis::PlanGeometryOf(f.state));
}
BENCHMARK(BM_PlanGeometry)->Unit(benchmark::kMicrosecond);

void BM_WriteSheet(benchmark::State& bench) {
    const Finished f = DefaultDesign();
    const zyk::ui::BuildSheetContent content = *zyk::ui::CollectSheetContent(f, {});
    const QString path = QDir::temp().filePath(QStringLiteral("zyk_bench_sheet.pdf"));
    QString error;
    for (auto _ : bench)
        benchmark::DoNotOptimize(
            zyk::ui::WriteBuildSheet(path, content, zyk::ui::SheetPaper::A4, error));
    QFile::remove(path);
}
BENCHMARK(BM_WriteSheet)->Unit(benchmark::kMillisecond);

void BM_CollectAndWriteSheet(benchmark::State& bench) {
    const Finished f = DefaultDesign();
    const QString path = QDir::temp().filePath(QStringLiteral("zyk_bench_sheet.pdf"));
    QString error;
    for (auto _ : bench)
        benchmark::DoNotOptimize(zyk::ui::WriteBuildSheet(
            path, *zyk::ui::CollectSheetContent(f, {}), zyk::ui::SheetPaper::A4, error));
    QFile::remove(path);
}
BENCHMARK(BM_CollectAndWriteSheet)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // Set before the application is constructed, since Qt picks its platform plugin there;
    // offscreen needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt keeps a reference to this count, so it must live as long as the application. At 1, Qt
    // sees the program's name alone and leaves the benchmark flags in argv for Initialize.
    int qtArgc = 1;
    QGuiApplication application(qtArgc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
