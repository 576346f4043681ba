#pragma once
// The destination (or source) of a backup or restore window: the drive list
// `DiscoDest` (the mounted volumes), the folder tree `Directory`, and, in
// the windows that save, the path box `NomeFileS`. Both lists start on the
// program folder. The path box takes only letters, digits, Backspace and
// "/" ("\" typed gives "/"); its text is trimmed when it gets or loses the
// focus; Enter moves the focus on, and Tab and Shift+Tab leave it as they
// leave any box.
#include <QString>
#include <QWidget>

class QComboBox;
class QFileSystemModel;
class QLineEdit;
class QTreeView;

class SceltaDestinazione : public QWidget {
    Q_OBJECT
public:
    SceltaDestinazione(const QString& dirProgramma, bool conPercorso, QWidget* genitore);

    QComboBox* DiscoDest;
    QTreeView* Directory;
    QLineEdit* NomeFileS;  // null in the restore windows
    // Enter in the path box moves the focus to the drive list rather than
    // to the next control.
    bool InvioAlDisco = false;

    // The folder shown by the tree.
    QString Cartella() const;
    // Moves the tree to that folder (and the drive list to its volume).
    void ImpostoCartella(const QString& percorso);
    // The path box's text, trimmed, less one trailing "/"; in the restore
    // windows the tree's folder.
    QString Destinazione() const;


signals:
    void CartellaCambiata(const QString& percorso);

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override;
    void showEvent(QShowEvent* evento) override;

private:
    void CambioDisco(int indice);
    void MostroScelta();

    QString dirProgramma_;
    QFileSystemModel* modello_;
    bool aggiorno_ = false;
    // The chosen folder is kept in view until the user moves the tree.
    bool seguo_ = false;
};
