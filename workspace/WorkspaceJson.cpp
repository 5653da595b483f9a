/*
 * Converts each device model's parameters to and from a JSON workspace document. A single
 * walkDocument per model table drives both WorkspaceJsonReader and WorkspaceJsonWriter, so reading
 * and writing always use the same keys. Reading rejects a document that is oversized, unparsable,
 * not an object or of the wrong shape before the model is touched, then normalises solo state. The
 * public operations dispatch on the ParameterModel variant to the matching table through TableFor,
 * and the per-model wrappers pass the program-wide model pointer.
 */
#include "workspace/WorkspaceJson.h"

#include "platform/AtomicFileWriter.h"
#include "workspace/WorkspaceJsonReader.h"
#include "workspace/WorkspaceJsonWriter.h"
#include "workspace/WorkspaceModelTables.h"

#include <QDate>
#include <QDebug>
#include <QJsonDocument>
#include <QJsonParseError>

#include <type_traits>
#include <variant>

namespace {

using namespace WorkspaceModelTables;
namespace Walk = WorkspaceRecordWalk;

// The target holds pointers into m and its solo pair, so Walk::mixBlock reads or writes the model
// in place; entries keep the order of `entries`.
template <class Model, class Entries>
Walk::MixTarget<MixParmeter> liveTarget(Model &m, SoloRef solo, const Entries &entries)
{
    Walk::MixTarget<MixParmeter> t;
    t.soloEnable = solo.enable;
    t.soloMask = solo.mask;
    for (auto entry : entries)
        t.entries.append(&(m.*entry));
    return t;
}

// Bank entries are numbered from 1, so entry(1) through entry(EntryCount) are gathered in that
// order.
template <class Bank>
Walk::MixTarget<MixParmeter> bankTarget(Bank &bank)
{
    Walk::MixTarget<MixParmeter> t;
    t.soloEnable = &bank.MIX_solo_enable;
    t.soloMask = &bank.MIXSOLO_Falg;
    for (int i = 1; i <= Bank::EntryCount; ++i)
        t.entries.append(bank.entry(i));
    return t;
}

// The whole document of one model, minus "CompanyName" and "TIME": the root
// values, the input-solo pair, then every group object of the table.
template <class T>
void walkDocument(WorkspaceFieldVisitor &v, typename T::Model &m)
{
    // Each root row names one member pointer, chosen by its kind, and its key is Latin-1 text.
    for (const auto &row : T::roots) {
        const QString key = QString::fromLatin1(row.key);
        switch (row.kind) {
        case RootKind::Number: v.number(key, m.*(row.number)); break;
        case RootKind::Flag: v.flag(key, m.*(row.flag)); break;
        case RootKind::Text: v.text(key, m.*(row.text)); break;
        }
    }
    // The input-solo keys are the same for every model and come after the root values.
    const SoloRef inSolo = T::inputSolo(m);
    v.flag(QStringLiteral("IN_solo_enable"), *inSolo.enable);
    v.mask(QStringLiteral("INSOLO_Falg"), *inSolo.mask);

    // g.index selects which input, output or bank member a group maps to; a LiveMix group ignores
    // it and uses T::live. The lambdas capture m and g by reference.
    for (const GroupRow &g : T::groups) {
        const QString key = QString::fromLatin1(g.key);
        switch (g.kind) {
        case GroupKind::Input:
            v.group(key, [&](WorkspaceFieldVisitor &gv) { Walk::input(gv, m.*(T::inputs[g.index])); });
            break;
        case GroupKind::Output:
            v.group(key, [&](WorkspaceFieldVisitor &gv) { Walk::output(gv, m.*(T::outputs[g.index]), g.keys); });
            break;
        case GroupKind::LiveMix:
            v.group(key, [&](WorkspaceFieldVisitor &gv) {
                auto t = liveTarget(m, T::mixSolo(m), T::live);
                Walk::mixBlock(gv, t);
            });
            break;
        case GroupKind::Bank:
            v.group(key, [&](WorkspaceFieldVisitor &gv) {
                auto t = bankTarget(m.*(T::banks[g.index]));
                Walk::mixBlock(gv, t);
            });
            break;
        }
    }
}

// A loaded solo pair must not leave solo stuck: the mask keeps only the bits
// the model has, and the mode is on exactly while the mask is not empty.
bool normaliseSolo(uint8_t &enable, uint16_t &mask, uint16_t validBits)
{
    const uint16_t m = mask & validBits;
    const uint8_t e = m != 0 ? 1 : 0;
    const bool changed = (m != mask) || (e != enable);
    mask = m;
    enable = e;
    return changed;
}

template <class T>
void normaliseSoloState(typename T::Model &m)
{
    // The bitwise |= makes every pair get normalised; a short-circuiting || would skip the later
    // pairs once one had changed.
    bool changed = false;
    const SoloRef in = T::inputSolo(m);
    changed |= normaliseSolo(*in.enable, *in.mask, T::InputSoloBits);
    const SoloRef mix = T::mixSolo(m);
    changed |= normaliseSolo(*mix.enable, *mix.mask, T::MixSoloBits);
    // Each bank keeps its own solo pair, limited to the mix solo bits.
    for (auto bank : T::banks)
        changed |= normaliseSolo((m.*bank).MIX_solo_enable, (m.*bank).MIXSOLO_Falg, T::MixSoloBits);
    if (changed)
        qDebug().noquote() << "workspace: solo mode/mask normalised on load";
}

// Whether a parsed document has the shape of one of the model's workspaces:
// at least one of its keys, and every group it holds an object. A document
// of another shape (a whole document wrapped in [ ], every group wrapped in
// an array, an unrelated JSON file) would otherwise load as all zeros, and
// the next auto-save would write those over the user's file.
template <class T>
bool hasModelShape(const QJsonObject &document)
{
    // A present group that is not an object rejects the whole document, even when other keys
    // match; absent groups are allowed.
    bool anyKey = document.contains(QStringLiteral("IN_solo_enable"))
                  || document.contains(QStringLiteral("INSOLO_Falg"));
    for (const auto &row : T::roots)
        anyKey = anyKey || document.contains(QLatin1String(row.key));
    for (const GroupRow &g : T::groups) {
        const auto it = document.constFind(QLatin1String(g.key));
        if (it == document.constEnd())
            continue;
        if (!it->isObject()) {
            qWarning().noquote() << "workspace: group" << g.key << "is not an object; document not read";
            return false;
        }
        anyKey = true;
    }
    // For example, "{}" or {"other":1} holds none of the keys and is rejected.
    if (!anyKey)
        qWarning().noquote() << "workspace: the document holds none of the model's keys; not read";
    return anyKey;
}

// The document table of a parameter model type.
template <class Model>
struct TableOf;
// Maps a parameter model type to its table; a ParameterModel alternative without a specialisation
// would make the std::visit calls below fail to compile.
template <>
struct TableOf<ParmeterIntegration_Dalvo> { using Table = Dalvo; };
template <>
struct TableOf<ParmeterIntegration_Gorvan> { using Table = Gorvan; };
template <>
struct TableOf<ParmeterIntegration_Fennic> { using Table = Fennic; };
template <>
struct TableOf<ParmeterIntegration_Halcor> { using Table = Halcor; };
// ... of the model a pointer of type ModelPointer points at.
template <class ModelPointer>
using TableFor = typename TableOf<std::remove_pointer_t<ModelPointer>>::Table;

template <class T>
bool readDocument(typename T::Model *m, const QByteArray &text)
{
    // The checks run in this order and each returns before the walk, so a rejected document leaves
    // the model unchanged.
    if (!m) {
        qWarning().noquote() << "workspace: no parameter model to read into";
        return false;
    }
    // The size is checked before parsing, so an oversized text is never parsed.
    if (text.size() > WorkspaceJson::MaxDocumentBytes) {
        qWarning().noquote() << "workspace: document of" << text.size() << "bytes is too large; not read";
        qDebug().noquote() << "配置错误";
        return false;
    }
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(text, &error);
    if (error.error != QJsonParseError::NoError) {
        qDebug().noquote() << "配置错误";
        return false;
    }
    if (!doc.isObject()) {
        qWarning().noquote() << "workspace: the document is not a JSON object; not read";
        qDebug().noquote() << "配置错误";
        return false;
    }
    const QJsonObject object = doc.object();
    if (!hasModelShape<T>(object)) {
        qDebug().noquote() << "配置错误";
        return false;
    }
    // Only after every check has passed does the reader write into the model; keys it lacks are
    // handled as the reader defines.
    WorkspaceJsonReader reader(object);
    walkDocument<T>(reader, *m);
    // Normalising after the walk keeps a file's inconsistent solo mode or stale bits from
    // surviving the load.
    normaliseSoloState<T>(*m);
    qDebug().noquote() << "第二步 解析完成";
    return true;
}

template <class T>
QByteArray writeDocument(typename T::Model *m)
{
    // An empty result stands for no model, and saveDocument treats it as a failure.
    if (!m) {
        qWarning().noquote() << "workspace: no parameter model to write from";
        return QByteArray();
    }
    WorkspaceJsonWriter writer;
    // CompanyName and TIME are written first and are not part of walkDocument, so reading ignores
    // them; TIME is today's local date.
    writer.insert(QStringLiteral("CompanyName"), QStringLiteral("Vexlora"));
    writer.insert(QStringLiteral("TIME"), QDate::currentDate().toString(QStringLiteral("yyyy年MM月dd日")));
    walkDocument<T>(writer, *m);
    return QJsonDocument(writer.object()).toJson(QJsonDocument::Indented);
}

template <class T>
bool saveDocument(typename T::Model *m, const QString &path)
{
    const QByteArray text = writeDocument<T>(m);
    // With no model nothing is written, so no empty file replaces an existing workspace.
    if (text.isEmpty())
        return false;
    qDebug().noquote() << "保存文件 为" << path;
    // The write goes through AtomicFileWriter, and its error text is logged when it fails.
    return WorkspaceJson::writeFileAtomically(path, text);
}

} // namespace

// ---- solo pairs: where each model keeps its input and live mix solo state --

namespace WorkspaceModelTables {

// Dalvo and Halcor keep their solo pairs in program-wide variables and ignore the model argument;
// the Gorvan family keeps them as members of the model.
SoloRef Dalvo::inputSolo(Model &) { return {&IN_solo_enable_Dalvo, &INSOLO_Falg_Dalvo}; }
SoloRef Dalvo::mixSolo(Model &) { return {&MIX_solo_enable_Dalvo, &MIXSOLO_Falg_Dalvo}; }
SoloRef Halcor::inputSolo(Model &) { return {&IN_solo_enable_Halcor, &INSOLO_Falg_Halcor}; }
SoloRef Halcor::mixSolo(Model &) { return {&MIX_solo_enable_Halcor, &MIXSOLO_Falg_Halcor}; }

template <class M, class O>
SoloRef GorvanFamily<M, O>::inputSolo(Model &m) { return {&m.IN_solo_enable, &m.INSOLO_Falg}; }
template <class M, class O>
SoloRef GorvanFamily<M, O>::mixSolo(Model &m) { return {&m.MIX_solo_enable, &m.MIXSOLO_Falg}; }

// The explicit instantiations emit these member definitions for both Gorvan-family models, since
// they are defined only in this file.
template struct GorvanFamily<ParmeterIntegration_Gorvan, OUTParmeter>;
template struct GorvanFamily<ParmeterIntegration_Fennic, OUTParmeter_Fennic>;

} // namespace WorkspaceModelTables

// Whitespace-only text counts as holding nothing; for example "\n  \n" returns true.
bool WorkspaceJson::holdsNothing(const QByteArray &text)
{
    return text.trimmed().isEmpty();
}

bool WorkspaceJson::writeFileAtomically(const QString &path, const QByteArray &text)
{
    AtomicFileWriter writer(path);
    if (!writer.write(text)) {
        qWarning().noquote() << "workspace:" << writer.errorString() << path;
        return false;
    }
    return true;
}

// The pointer type held by the variant selects the table at compile time.
bool WorkspaceJson::readDocument(const ParameterModel &model, const QByteArray &text)
{
    return std::visit([&](auto *m) { return ::readDocument<TableFor<decltype(m)>>(m, text); }, model);
}

QByteArray WorkspaceJson::writeDocument(const ParameterModel &model)
{
    return std::visit([](auto *m) { return ::writeDocument<TableFor<decltype(m)>>(m); }, model);
}

bool WorkspaceJson::saveDocument(const ParameterModel &model, const QString &path)
{
    return std::visit([&](auto *m) { return ::saveDocument<TableFor<decltype(m)>>(m, path); }, model);
}

// ---- each model's operations, on the model its program-wide pointer holds --

bool WorkspaceJson::readDocument_Dalvo(QByteArray text) { return readDocument(gParmeterint_Dalvo, text); }
// Each wrapper passes the program-wide pointer; a null one makes the read fail with a warning.
bool WorkspaceJson::readDocument_Bravik(QByteArray text) { return readDocument(gParmeterint_Bravik, text); }
bool WorkspaceJson::readDocument_Fennic(QByteArray text) { return readDocument(gParmeterint_Fennic, text); }
bool WorkspaceJson::readDocument_Gorvan(QByteArray text) { return readDocument(gParmeterint_Gorvan, text); }
bool WorkspaceJson::readDocument_Halcor(QByteArray text) { return readDocument(gParmeterint_Halcor, text); }

// Each wrapper passes the program-wide pointer; a null one yields an empty QByteArray.
QByteArray WorkspaceJson::writeDocument_Dalvo() { return writeDocument(gParmeterint_Dalvo); }
QByteArray WorkspaceJson::writeDocument_Bravik() { return writeDocument(gParmeterint_Bravik); }
QByteArray WorkspaceJson::writeDocument_Fennic() { return writeDocument(gParmeterint_Fennic); }
QByteArray WorkspaceJson::writeDocument_Gorvan() { return writeDocument(gParmeterint_Gorvan); }
QByteArray WorkspaceJson::writeDocument_Halcor() { return writeDocument(gParmeterint_Halcor); }

// Each wrapper passes the program-wide pointer; a null one returns false and writes no file.
bool WorkspaceJson::saveDocument_Dalvo(const QString &path) { return saveDocument(gParmeterint_Dalvo, path); }
bool WorkspaceJson::saveDocument_Bravik(const QString &path) { return saveDocument(gParmeterint_Bravik, path); }
bool WorkspaceJson::saveDocument_Fennic(const QString &path) { return saveDocument(gParmeterint_Fennic, path); }
bool WorkspaceJson::saveDocument_Gorvan(const QString &path) { return saveDocument(gParmeterint_Gorvan, path); }
bool WorkspaceJson::saveDocument_Halcor(const QString &path) { return saveDocument(gParmeterint_Halcor, path); }
