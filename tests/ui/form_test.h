#pragma once

#include <functional>
#include <memory>

#include <QAction>
#include <QPushButton>

#include <QColor>
#include <QFile>
#include <QImage>
#include <QLabel>

#include "platform/application.h"
#include "platform/chart/slg_graph.h"
#include "platform/colors.h"
#include "platform/controls.h"
#include "tests/support/widget_test.h"
#include "ui/globals.h"
#include "ui/main_window.h"

// A main window started in the test's empty working directory (no parameter or session file),
// shown offscreen. Destroying it runs the shut-down steps.
class FormTest : public WidgetTest {
  protected:
    void SetUp() override {
        WidgetTest::SetUp();
        SetApplicationTitle(QStringLiteral("ZECHOLIN"));
        StartForm();
    }
    void TearDown() override {
        form.reset();
        WidgetTest::TearDown();
    }

    // Closes the window and forgets the inputs it kept at exit, so that the next start is a first
    // start again.
    void StopForm() {
        form.reset();
        QFile::remove(QStringLiteral("zecholin.ini"));
    }

    void StartForm() {
        form = std::make_unique<TForm1>();
        form->show();
        ProcessEvents();
    }

    // The five labels that turn grey when the results become stale.
    std::vector<QLabel*> ResultLabels() const {
        return {form->LabelTmaxString, form->LabelMaxString, form->LabelMeanString, form->LabelMinString,
                form->LabelWidmarkVal};
    }

    // Pixels of the chart picture inside the plot area in the curves' colour.
    int RedPlotPixels() const {
        const QImage picture = form->Graph1->Picture().convertToFormat(QImage::Format_RGB32);
        const QRect plot = form->Graph1->PlotRect().toAlignedRect().intersected(picture.rect());
        int count = 0;
        for (int y = plot.top(); y <= plot.bottom(); ++y) {
            for (int x = plot.left(); x <= plot.right(); ++x) {
                if (QColor(picture.pixel(x, y)) == clRed) {
                    ++count;
                }
            }
        }
        return count;
    }

    // Opens the modal dialog of the menu item `item`, hands it to `use` and closes it with its
    // "Schließen" button. Any other window fails the test and is closed.
    template <class Dialog> void WithDialogFrom(QAction* item, const std::function<void(Dialog&)>& use) {
        bool seen = false;
        OnNextModal([&](QWidget* modal) {
            auto* dialog = qobject_cast<Dialog*>(modal);
            if (dialog == nullptr) {
                ADD_FAILURE() << "not the expected dialog: " << modal->metaObject()->className();
                modal->close();
                return;
            }
            seen = true;
            use(*dialog);
            dialog->closeButton->click();
        });
        item->trigger();
        ProcessEvents();
        EXPECT_TRUE(seen);
    }

    std::unique_ptr<TForm1> form;
};
