#include "framework/random_seed.h"

#include "host/core.h"
#include "host/crt_random.h"
#include "host/shade_context.h"

#include <cstdint>

namespace ostrel {

namespace {

// h * (h * h * k + 789221) in wrapping arithmetic, the form of each term of the seeding sum.
std::uint32_t Term(std::uint32_t h, std::uint32_t k) { return h * (h * h * k + 789221u); }

}  // namespace

int ContextSeed(ShadeContext& sc, BOOL byMat, BOOL byObj, BOOL byPar) {
    std::uint32_t a = byMat ? static_cast<std::uint32_t>(sc.mtlNum) + 1u : 1u;
    if (byObj) {
        // The node handle: the same for a node in every sample and render, distinct between nodes.
        if (INode* node = sc.Node()) a += Term(node->GetHandle(), 15731u);
    }
    if (byPar) {
        Object* obj = sc.GetEvalObject();
        if (obj && obj->IsParticleSystem()) {
            auto* particles = static_cast<IParticleObject*>(obj->GetInterface(I_PARTICLEOBJ));
            if (particles && particles->InUse()) {
                const int q = particles->ParticleIndexForFace(sc.FaceNumber());
                a += Term(static_cast<std::uint32_t>(q), 571u);
            }
        }
    }
    return static_cast<int>(a);
}

float SignedRandom() {
#if OSTREL_HOST_RELEASE <= 24000
    return 2.0f * (static_cast<float>(crt::rand()) * 3.0518509e-05f) - 1.0f;
#else
    return 2.0f * (static_cast<float>(crt::rand()) / 32767.0f) - 1.0f;
#endif
}

}  // namespace ostrel
