#pragma once

#include "core/model/tecr_prg.h"
#include "core/model/work_file.h"
#include "tests/models/model_machine.h"

#include <QByteArray>
#include <QDir>
#include <QString>

#include <vector>

// A new machine of one model, with its programs' transfers through work files in the data root
// as the link leaves and takes them.
template <class Model, void (*registerFamily)()>
class WorkFileMachine : public ModelMachine<Model, registerFamily>
{
protected:
    QString workFile(const char* name) const
    {
        return QDir(this->m_root.path()).filePath(QString::fromLatin1(name));
    }

    tEcrPrg& program(const char* className)
    {
        tEcrPrg* prg = this->m_ecr->FindPrgByClass(className);
        EXPECT_NE(prg, nullptr) << className;
        return *prg;
    }
    // The blocks of the next send as the work file holds them; none when it failed.
    std::vector<QByteArray> sendBlocks(const char* className, TransferResult* result = nullptr)
    {
        const TransferResult sent = program(className).FileFromTbl(workFile("SND.ECR"), true);
        if (result != nullptr)
            *result = sent;
        else
            EXPECT_TRUE(sent.ok) << sent.error.toStdString();
        return sent.ok ? workfile::read(workFile("SND.ECR")) : std::vector<QByteArray>{};
    }
};
