#pragma once

#include <QApplication>
#include <QString>

#include <exception>
#include <stdexcept>
#include <type_traits>
#include <utility>

// A modal message box with caption, text and one OK button, no icon.
void MessageBox(const QString& text, const QString& caption);

// The application's title (the caption of error boxes).
QString ApplicationTitle();
void SetApplicationTitle(const QString& title);

// The default exception display: an error box with the exception's text, a full stop added when
// the text does not already end in one (or in a character sorting before it), and the
// application title as caption.
void ShowException(const std::exception& error);
// The text ShowException shows.
QString ExceptionMessage(const std::exception& error);

// Wraps an event handler so that an exception escaping it is shown and abandons only that
// handler. Every handler is connected through it:
//   connect(btn, &QAbstractButton::clicked, this, Guard([this] { BitBtnCalcClick(); }));
// The wrapped callable may take the signal's arguments or none.
template <class F> auto Guard(F f) {
    return [f = std::move(f)](auto&&... args) mutable {
        try {
            if constexpr (std::is_invocable_v<F&, decltype(args)...>) {
                f(std::forward<decltype(args)>(args)...);
            } else {
                f();
            }
        } catch (const std::exception& error) {
            ShowException(error);
        } catch (...) {
            ShowException(std::runtime_error("Unbekannter Fehler"));
        }
    };
}

// The application object. notify() is the last net for exceptions that escape an event handler
// not connected through Guard: they are shown, and the event loop goes on.
class TApplication : public QApplication {
    Q_OBJECT
  public:
    TApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};
