#pragma once

#include <QByteArray>
#include <QString>

#include <variant>

class ParmeterIntegration_Dalvo;
class ParmeterIntegration_Fennic;
class ParmeterIntegration_Gorvan;
class ParmeterIntegration_Halcor;

// A parameter model of one of the models, as its own type (Bravik's and
// Gorvan's are both a ParmeterIntegration_Gorvan, with one document layout).
using ParameterModel = std::variant<ParmeterIntegration_Dalvo *, ParmeterIntegration_Gorvan *,
                                    ParmeterIntegration_Fennic *, ParmeterIntegration_Halcor *>;

// The workspace document of every model. Each model has its own three
// operations, which reach the model's parameter model through its
// program-wide pointer (gParmeterint_<Model>); a workspace selector calls
// them on its own object:
//
//     WorkspaceJson json;
//     json.readDocument_Gorvan(text);                 // into *gParmeterint_Gorvan
//     json.saveDocument_Gorvan(path);                 // writeDocument_Gorvan() to path
//
// The static forms take the parameter model instead, for the exit writes of
// a model whose console was never built (a model of their own, so that no
// program-wide pointer is swapped). The object holds no data.
//
// One walk per record type (inputs, output-side pairs, mix blocks) serves
// reading and writing; each model is a table of root values and group objects
// (WorkspaceModelTables.h).
class WorkspaceJson
{
public:
    WorkspaceJson() = default;

    // A workspace document is a few tens of KB; larger text is refused
    // before it is parsed (parsing megabytes would block the GUI thread).
    static constexpr int MaxDocumentBytes = 1024 * 1024;

    // Reads a whole document into the model. Text that cannot be a workspace
    // of the model logs "配置错误" and changes nothing: text that does not
    // parse or is larger than MaxDocumentBytes, a document that is not a JSON
    // object, holds none of the model's keys or has a group that is not an
    // object. Within a readable document a missing or mistyped value reads as
    // its zero value. Returns whether the document was read (false too when
    // the model pointer is not set).
    bool readDocument_Dalvo(QByteArray text);
    bool readDocument_Bravik(QByteArray text);
    bool readDocument_Fennic(QByteArray text);
    bool readDocument_Gorvan(QByteArray text);
    bool readDocument_Halcor(QByteArray text);

    // The complete document of the model's current state, indented JSON.
    // Empty when the model pointer is not set.
    QByteArray writeDocument_Dalvo();
    QByteArray writeDocument_Bravik();
    QByteArray writeDocument_Fennic();
    QByteArray writeDocument_Gorvan();
    QByteArray writeDocument_Halcor();

    // Writes writeDocument_<Model>() to `path` atomically: on any failure the
    // old file stays as it was, the failure is logged and false is returned.
    bool saveDocument_Dalvo(const QString &path);
    bool saveDocument_Bravik(const QString &path);
    bool saveDocument_Fennic(const QString &path);
    bool saveDocument_Gorvan(const QString &path);
    bool saveDocument_Halcor(const QString &path);

    // The same on the parameter model given.
    static bool readDocument(const ParameterModel &model, const QByteArray &text);
    static QByteArray writeDocument(const ParameterModel &model);
    static bool saveDocument(const ParameterModel &model, const QString &path);

    // Whether a workspace file's text holds nothing to keep: it is empty or
    // only white space (what a write cut off by older versions left). Such a
    // file is written over as a workspace that does not parse never is.
    static bool holdsNothing(const QByteArray &text);

    // Atomic write of any document text (also used for "Default.config").
    // Logs and returns false on failure.
    static bool writeFileAtomically(const QString &path, const QByteArray &text);
};
