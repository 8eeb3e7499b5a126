#pragma once

#include <QString>
#include <stdexcept>

// An error that reaches the user as the application's error box (caption "ÇEK PROGRAMI",
// text = message()). Thrown by the settings files, the engine and the datasets; caught by the
// application's event dispatch, so the program goes on after it.
class AppError : public std::runtime_error
{
public:
    explicit AppError(const QString &message)
        : std::runtime_error(message.toStdString()), m_message(message) {}
    const QString &message() const noexcept { return m_message; }

private:
    QString m_message;
};

// An error of the database engine or of a dataset operation.
class DatabaseError : public AppError
{
public:
    using AppError::AppError;
};
