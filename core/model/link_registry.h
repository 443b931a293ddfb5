#pragma once

#include <QString>

#include <functional>

class QObject;

// The link classes by name. A register model makes its link object by the link's class name,
// which the comm layer registers at start-up: core cannot name classes that live above it.
using LinkFactory = std::function<QObject*(QObject* owner)>;

// The first registration of a name stays.
void registerLinkClass(const QString& className, LinkFactory factory);
// A new link of that class owned by `owner`, or nullptr when no such class is registered.
QObject* createLink(const QString& className, QObject* owner);
