#pragma once
// The dark side panel of the main window: the four mode buttons and the three icons
// ("Calcola", "Stampa", "Internet"), arranged as an accordion. The buttons up to the
// selected one stack from the top, the others from the bottom, and the icons always sit
// right under the selected mode.

#include <QLabel>
#include <QWidget>
#include <array>

class QPushButton;

// A picture that reacts to a click, with a hand cursor.
class IconaCliccabile : public QLabel {
    Q_OBJECT
public:
    IconaCliccabile(const QPixmap& immagine, const QString& tag, const QString& suggerimento, QWidget* parent);
    QString tag() const { return tag_; }

signals:
    void cliccata(const QString& tag);

protected:
    void mouseReleaseEvent(QMouseEvent* evento) override;

private:
    QString tag_;
};

class PannelloModi : public QWidget {
    Q_OBJECT
public:
    explicit PannelloModi(const QString& indirizzoWeb, QWidget* parent = nullptr);

    // Bold caption for the selected mode and the accordion arrangement.
    void disponi(int modoSelezionato);

    QPushButton* cmdScelta(int indice) const { return cmdScelta_[static_cast<size_t>(indice)]; }
    IconaCliccabile* pctOpzione(int indice) const { return pctOpzione_[static_cast<size_t>(indice)]; }

signals:
    void modoScelto(int indice);
    void opzioneScelta(const QString& tag);

protected:
    void resizeEvent(QResizeEvent* evento) override;

private:
    std::array<QPushButton*, 4> cmdScelta_{};
    std::array<IconaCliccabile*, 3> pctOpzione_{};
    int modo_ = 0;
};
