#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

// The "--name value..." options of one command. Unknown, repeated and incomplete options and
// stray arguments are errors (CliUsageError).
class CliOptions {
public:
    struct Option {
        const char* name; // without the leading "--"
        int values;       // how many arguments follow it
    };

    CliOptions(const QStringList& args, const QList<Option>& known);

    bool has(const char* name) const;
    // The arguments of an option that was given.
    QStringList values(const char* name) const;

    // The option's single value as a whole number or a number within [minimum, maximum];
    // `fallback` when the option was not given; an error when required and missing.
    long long integer(const char* name, long long minimum, long long maximum) const;
    long long integer(const char* name, long long minimum, long long maximum, long long fallback) const;
    double number(const char* name, double minimum, double maximum) const;
    // One text as a number within [minimum, maximum]; `what` names it in the error.
    static double number(const QString& text, const QString& what, double minimum, double maximum);

private:
    QHash<QString, QStringList> m_values;
};
