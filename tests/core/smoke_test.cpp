/*
 * Runs one calculation on a fresh form and expects its timer enabled.
 */
#include <gtest/gtest.h>
#include "calculation.h"
#include "records.h"
#include "recording_form.h"
TEST(Smoke, DefaultDesignRuns) {
    zyk::test::RecordingForm form;
    zyk::calculer1Click(form);
    EXPECT_TRUE(form.timerEnabled);
}
