// What the window looks like: the button's own picture, and the results row and chart after a
// calculation. With ZECHOLIN_SNAPSHOT=<dir> the window is also saved as PNG files for a look.

#include <QDir>
#include <QPushButton>
#include <QRadioButton>

#include "form_test.h"
#include "platform/mask_edit.h"

namespace {

class WindowPicture : public FormTest {
  protected:
    void Save(const char* name) {
        const QString dir = qEnvironmentVariable("ZECHOLIN_SNAPSHOT");
        if (!dir.isEmpty()) {
            form->grab().save(QDir(dir).filePath(QString::fromUtf8(name)));
        }
    }
};

int CountColour(const QImage& image, const QColor& colour) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            count += QColor(image.pixel(x, y)) == colour ? 1 : 0;
        }
    }
    return count;
}

TEST_F(WindowPicture, RadioButtonsShowTheirWholeCaption) {
    for (QRadioButton* button :
         {form->RadioButtonMode1, form->RadioButtonMode2, form->RadioButtonFem, form->RadioButtonMale}) {
        EXPECT_GE(button->width(), button->sizeHint().width()) << button->text().toStdString();
        EXPECT_LE(button->geometry().right(), button->parentWidget()->width())
            << button->text().toStdString();
    }
}

TEST_F(WindowPicture, ButtonShowsTheRedWineAndTheBlueCocktail) {
    Save("zecholin-start.png");
    const QImage button = form->BitBtnCalc->grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_GT(CountColour(button, QColor(255, 0, 0)), 50);
    EXPECT_GT(CountColour(button, QColor(0, 0, 255)), 50);
    // The picture alone is 50 x 50 pixels in at most 16 colours.
    const QImage picture(QStringLiteral(":/pictures/berechne.xpm"));
    ASSERT_FALSE(picture.isNull());
    EXPECT_EQ(picture.size(), QSize(50, 50));
    const QImage indexed = picture.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither);
    EXPECT_LE(indexed.colorCount(), 17); // 16 colours and the transparent one
}

TEST_F(WindowPicture, ResultsRowAndCurvesAfterACalculation) {
    form->BitBtnCalc->click();
    ProcessEvents();
    Save("zecholin-calculated.png");
    const QImage window = form->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QRect chart = form->Graph1->geometry().translated(form->centralWidget()->pos());
    EXPECT_GT(CountColour(window.copy(chart), QColor(255, 0, 0)), 500);
    // Captions and result labels of the row do not run into each other.
    EXPECT_LE(form->Label3->geometry().right(), form->LabelTmaxString->geometry().left());
    EXPECT_LE(form->Label6->geometry().right(), form->LabelMaxString->geometry().left());
    EXPECT_LE(form->Label8->geometry().right(), form->LabelMeanString->geometry().left());
    EXPECT_LE(form->Label9->geometry().right(), form->LabelMinString->geometry().left());
    EXPECT_LE(form->LabelMaxString->geometry().right(), form->Label8->geometry().left());
    EXPECT_LE(form->LabelMeanString->geometry().right(), form->Label9->geometry().left());
    EXPECT_LE(form->LabelMinString->geometry().right(), form->Label17->geometry().left());
}

TEST_F(WindowPicture, LongestTimeToThePeakFitsItsLabel) {
    // 4320 minutes of drinking and a large meal: 4440 minutes, four digits.
    form->MaskEdit2->SetEditMask(QStringLiteral("9999;0; "));
    form->MaskEdit2->SetText(QStringLiteral("4320"));
    form->ComboBox1->SetItemIndex(3);
    form->BitBtnCalc->click();
    ASSERT_EQ(form->LabelTmaxString->text(), "4440");
    EXPECT_GE(form->LabelTmaxString->width(), form->LabelTmaxString->sizeHint().width());
    EXPECT_LE(form->LabelTmaxString->geometry().right(), form->Label6->geometry().left());
}

} // namespace
