/*
 * Joins the two folders compiled in as macros with a relative path; the result is not checked to
 * exist.
 */
#include "test_paths.h"

QString morkalin_source_dir()
{
    return QStringLiteral(MORKALIN_SOURCE_DIR);
}

QString morkalin_source_path(const char* rel)
{
    return morkalin_source_dir() + QLatin1Char('/') + QString::fromUtf8(rel);
}

QString morkalin_binary_dir()
{
    return QStringLiteral(MORKALIN_BINARY_DIR);
}

QString morkalin_binary_path(const char* rel)
{
    return morkalin_binary_dir() + QLatin1Char('/') + QString::fromUtf8(rel);
}
