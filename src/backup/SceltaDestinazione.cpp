/*
 * Lets the user pick a folder by volume, in a tree or, where the path box exists, by typing. A
 * volume choice goes through CambioDisco to ImpostoCartella, which moves the tree; each change of
 * the tree's current folder rewrites the path box and is announced with CartellaCambiata. Typing
 * does not move the tree, so Destinazione and Cartella can differ. The flag seguo_ keeps the
 * chosen folder centred while the model loads, until the event filter or the scroll bar sees the
 * user move the tree.
 */
#include "SceltaDestinazione.h"

#include "CartellaSalvataggio.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScrollBar>
#include <QStorageInfo>
#include <QTreeView>

SceltaDestinazione::SceltaDestinazione(const QString& dirProgramma, bool conPercorso, QWidget* genitore)
    : QWidget(genitore), NomeFileS(nullptr), dirProgramma_(dirProgramma)
{
    DiscoDest = new QComboBox(this);
    DiscoDest->setObjectName(QStringLiteral("DiscoDest"));
    // The path is stored as item data as well as text, because ImpostoCartella looks a volume up
    // with findData.
    for (const QStorageInfo& v : QStorageInfo::mountedVolumes())
        if (v.isValid() && v.isReady())
            DiscoDest->addItem(v.rootPath(), v.rootPath());

    modello_ = new QFileSystemModel(this);
    modello_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
    modello_->setRootPath(QStringLiteral("/"));
    Directory = new QTreeView(this);
    Directory->setObjectName(QStringLiteral("Directory"));
    Directory->setModel(modello_);
    for (int c = 1; c < modello_->columnCount(); ++c)
        Directory->hideColumn(c);
    Directory->header()->hide();
    Directory->setMinimumHeight(140);

    auto* griglia = new QGridLayout(this);
    griglia->setContentsMargins(0, 0, 0, 0);
    if (conPercorso) {
        NomeFileS = new QLineEdit(this);
        NomeFileS->setObjectName(QStringLiteral("NomeFileS"));
        QFont f = NomeFileS->font();
        f.setBold(true);
        NomeFileS->setFont(f);
        NomeFileS->installEventFilter(this);
        griglia->addWidget(NomeFileS, 0, 0, 1, 2);
    }
    DiscoDest->setMinimumContentsLength(12);
    DiscoDest->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    griglia->addWidget(DiscoDest, 1, 0, Qt::AlignTop);
    griglia->addWidget(Directory, 1, 1);
    griglia->setColumnStretch(1, 1);
    // The levels above the chosen folder are read in the background, and
    // the rows they bring move it: it is shown again after each, until the
    // user moves the tree.
    connect(modello_, &QFileSystemModel::rowsInserted, this, &SceltaDestinazione::MostroScelta);
    connect(modello_, &QFileSystemModel::layoutChanged, this, &SceltaDestinazione::MostroScelta);
    connect(modello_, &QFileSystemModel::directoryLoaded, this, &SceltaDestinazione::MostroScelta);
    // actionTriggered comes from the user's handling of the bar, not from the value change that
    // scrollTo makes, so MostroScelta does not switch off its own following.
    connect(Directory->verticalScrollBar(), &QAbstractSlider::actionTriggered, this, [this] { seguo_ = false; });
    // Keys reach the tree itself, mouse presses and the wheel its viewport, so both need the
    // filter.
    Directory->installEventFilter(this);
    Directory->viewport()->installEventFilter(this);

    // activated fires only on the user's choice, so the setCurrentIndex in ImpostoCartella does
    // not lead back into CambioDisco.
    connect(DiscoDest, &QComboBox::activated, this, &SceltaDestinazione::CambioDisco);
    // This must come after setModel, which gives the view the selection model connected here.
    connect(Directory->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] {
        const QString percorso = Cartella();
        if (NomeFileS)
            NomeFileS->setText(QDir::toNativeSeparators(percorso));
        if (!aggiorno_)
            emit CartellaCambiata(percorso);
    });
    ImpostoCartella(dirProgramma);
}

QString SceltaDestinazione::Cartella() const
{
    return modello_->filePath(Directory->currentIndex());
}

// A volume missing from the drive list leaves that list as it was. A path the model cannot find
// gives an invalid index, and Cartella is then empty.
void SceltaDestinazione::ImpostoCartella(const QString& percorso)
{
    const QString volume = QStorageInfo(percorso).rootPath();
    const int i = DiscoDest->findData(volume);
    if (i >= 0)
        DiscoDest->setCurrentIndex(i);
    const QModelIndex indice = modello_->index(percorso);
    for (QModelIndex su = indice.parent(); su.isValid(); su = su.parent())
        Directory->expand(su);
    Directory->setCurrentIndex(indice);
    seguo_ = true;
    MostroScelta();
    // currentChanged stays silent when the folder is already the current one, so text typed over
    // it is replaced here.
    if (NomeFileS)
        NomeFileS->setText(QDir::toNativeSeparators(Cartella()));
}

void SceltaDestinazione::CambioDisco(int indice)
{
    const QString radice = DiscoDest->itemData(indice).toString();
    // A volume that cannot be read any more: back to the program folder's.
    if (!QFileInfo(radice).isDir() || !QFileInfo(radice).isReadable()) {
        // Going through ImpostoCartella also puts the drive list back, so it does not go on
        // showing the refused volume.
        ImpostoCartella(QStorageInfo(dirProgramma_).rootPath());
        return;
    }
    ImpostoCartella(radice);
}

QString SceltaDestinazione::Destinazione() const
{
    QString d = NomeFileS ? NomeFileS->text().trimmed() : Cartella().trimmed();
    // The size test keeps the root: "/" stays "/", while "/home/x/" gives "/home/x" and
    // "/home/x//" gives "/home/x/".
    if (d.size() > 1 && d.endsWith(u'/'))
        d.chop(1);
    return d;
}

void SceltaDestinazione::showEvent(QShowEvent* evento)
{
    QWidget::showEvent(evento);
    // Only a tree of its final size scrolls to the right place.
    MostroScelta();
}

void SceltaDestinazione::MostroScelta()
{
    // Calls made before the widget is visible do nothing; showEvent makes up for them.
    if (seguo_ && isVisible())
        Directory->scrollTo(Directory->currentIndex(), QAbstractItemView::PositionAtCenter);
}

// False lets the event go on to its widget, true swallows it. The tree's events are only watched.
// For the path box only key presses are restricted, so a tree folder with dots or spaces still
// arrives whole through setText.
bool SceltaDestinazione::eventFilter(QObject* oggetto, QEvent* evento)
{
    if (oggetto == Directory || oggetto == Directory->viewport()) {
        const QEvent::Type t = evento->type();
        if (t == QEvent::MouseButtonPress || t == QEvent::Wheel || t == QEvent::KeyPress)
            seguo_ = false;
        return false;
    }
    if (oggetto != NomeFileS)
        return false;
    if (evento->type() == QEvent::FocusIn || evento->type() == QEvent::FocusOut) {
        NomeFileS->setText(NomeFileS->text().trimmed());
        return false;
    }
    if (evento->type() != QEvent::KeyPress)
        return false;
    auto* tasto = static_cast<QKeyEvent*>(evento);
    if (tasto->key() == Qt::Key_Return || tasto->key() == Qt::Key_Enter) {
        if (InvioAlDisco)
            DiscoDest->setFocus(Qt::TabFocusReason);
        else
            NomeFileS->nextInFocusChain()->setFocus(Qt::TabFocusReason);
        return true;
    }
    // Tab and Shift+Tab move the focus on or back, as from any other box.
    if (tasto->key() == Qt::Key_Tab || tasto->key() == Qt::Key_Backtab)
        return false;
    const QString testo = tasto->text();
    if (testo.isEmpty() || tasto->key() == Qt::Key_Backspace)
        return false;  // editing and moving keys
    if (testo.size() != 1)
        return true;
    const QChar c = testo.at(0);
    if (c == u'\\') {
        // insert works at the cursor and replaces a selection, as typing would; the backslash
        // itself is then swallowed.
        NomeFileS->insert(QStringLiteral("/"));
        return true;
    }
    const bool ammesso = (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'/';
    return !ammesso;
}
