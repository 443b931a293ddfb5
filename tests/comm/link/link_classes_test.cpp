/*
 * Checks that, once the Sharp model and link classes are registered, a Sharp model's CreateCommDm
 * makes a TdmCommSharp and gives it the owner passed in as its QObject parent.
 */
#include "comm/link/link_classes.h"

#include "comm/link/tdm_comm_sharp.h"
#include "core/model/sharp/sharp_classes.h"
#include "core/model/sharp/tecr_sharp.h"
#include "tests/support/qt_application.h"

#include <QObject>

#include <gtest/gtest.h>

namespace {

TEST(LinkClasses, ASharpModelMakesTheSharpLink)
{
    testsupport::ensureApplication();
    registerSharpClasses();
    registerLinkClasses();
    QObject owner;
    const tEcrSharp model;
    QObject* link = model.CreateCommDm(&owner);
    ASSERT_NE(link, nullptr);
    EXPECT_NE(qobject_cast<TdmCommSharp*>(link), nullptr);
    EXPECT_EQ(link->parent(), &owner);
}

} // namespace
