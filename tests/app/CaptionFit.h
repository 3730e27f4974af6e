// Whether the captions of a panel's labels fit: each one's text ends before any control to its
// right at the same height, inside its label and inside the panel. Measured in the toolkit's own
// pixels with the font the label draws with, so it holds at any screen scale.
#pragma once

#include "platform/vcl/Vcl.h"

#include <QFontMetrics>
#include <QLabel>
#include <gtest/gtest.h>

inline void ExpectCaptionsFit(TWinControl* panel, int expectedLabels)
{
    int labels = 0;
    for (int i = 0; i < panel->ControlCount(); ++i) {
        auto* label = dynamic_cast<TLabel*>(panel->Controls(i));
        if (label == nullptr) {
            continue;
        }
        ++labels;
        const auto* text = qobject_cast<QLabel*>(label->Widget());
        ASSERT_NE(text, nullptr);
        SCOPED_TRACE(text->text().toStdString());
        const QRect box = text->geometry();
        const int textEnd = box.x() + QFontMetrics(text->font()).horizontalAdvance(text->text());
        EXPECT_LE(textEnd, box.right() + 1) << "the label is as wide as its caption";
        EXPECT_LE(textEnd, panel->Widget()->width());
        for (int j = 0; j < panel->ControlCount(); ++j) {
            const QRect other = panel->Controls(j)->Widget()->geometry();
            const bool toTheRight =
                other.x() > box.x() && other.top() <= box.bottom() && other.bottom() >= box.top();
            if (toTheRight) {
                EXPECT_LE(textEnd, other.x()) << "runs under " << panel->Controls(j)->Name().c_str();
            }
        }
    }
    EXPECT_EQ(labels, expectedLabels);
}
