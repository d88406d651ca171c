#pragma once

#include <QDialog>

class QFrame;
class QLabel;
class QPlainTextEdit;
class QPushButton;

// The "Über ZECHOLIN" box: program name, picture, version and credit, and the disclaimer.
// Created hidden at start-up, shown modally by the "&Info" menu item; it holds no data of its own.
class TAboutBox : public QDialog {
    Q_OBJECT

  public:
    explicit TAboutBox(QWidget* parent = nullptr);

    QFrame* Bevel1;
    QLabel* Image1;
    QLabel* ProgNmae;
    QLabel* InfoCreate;
    QLabel* Label1;
    QLabel* creditPanel;
    QPushButton* BitBtn1;
    QPlainTextEdit* Disclaimer;

    // Designed place and outer size (frame included) of the box on the screen, in pixels.
    static constexpr int kDesignLeft = 385;
    static constexpr int kDesignTop = 265;
    static constexpr int kOuterWidth = 435;
    static constexpr int kOuterHeight = 337;

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void PlaceOnScreen();
};

extern TAboutBox* AboutBox;
