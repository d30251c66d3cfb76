// Hands each character typed into a widget to a handler that may
// drop it (by setting it to 0) before the widget sees it. Only typed
// characters pass through the handler: navigation and editing keys,
// shortcuts (Ctrl+V, Ctrl+A …) and focus keys reach the widget unchanged.
#pragma once

#include <functional>

#include <QChar>
#include <QObject>

namespace plattform {

class Zeichenfilter : public QObject {
    Q_OBJECT

public:
    using Handler = std::function<void(QChar& zeichen)>;

    // Installs itself on `ziel`, as the widget's child.
    Zeichenfilter(QObject* ziel, Handler handler);

protected:
    bool eventFilter(QObject* ziel, QEvent* ereignis) override;

private:
    bool Durchlassen(QChar zeichen);

    Handler handler_;
};

}  // namespace plattform
