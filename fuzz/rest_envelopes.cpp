// Backend reply bodies: the {"code", "msg", "data"} envelope of every REST endpoint read as each
// endpoint's data, and the price service's envelope.
//
// Property: a body gives its data or fails with the error the callers catch (DecodingError for a
// body that does not fit, APIError for an envelope that reports a failure), never anything else.

#include "FuzzSupport.h"

#include "api/APIManager.h"
#include "api/APIResp.h"
#include "api/AgentModelsResp.h"
#include "api/AgentModuleCategoriesResp.h"
#include "api/AgentModuleStrategyResp.h"
#include "api/AgentResp.h"
#include "api/AgentRuntime.h"
#include "api/AgentSkillResp.h"
#include "api/AgentsResp.h"
#include "api/BlockchainTokensResp.h"
#include "api/BlockchainsResp.h"
#include "api/DomainsResp.h"
#include "api/DuplicateAgentResp.h"
#include "api/InviteCodesResp.h"
#include "api/RuntimeResp.h"
#include "api/UserResp.h"
#include "api/UserUploadResp.h"
#include "api/VersionResp.h"
#include "api/WebSignInAuthResp.h"
#include "model/Errors.h"
#include "wallet/VantuAPIManager.h"

using namespace quorvel;

namespace {

template <typename T>
void unwraps(QByteArrayView body)
{
    // Backend replies are read with snake_case keys.
    try {
        (void)APIManager::unwrap<T>(body);
    } catch (const DecodingError&) {
    } catch (const APIError&) {
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArrayView body(data, qsizetype(size));
    unwraps<AgentModelsResp>(body);
    unwraps<AgentModuleCategoriesResp>(body);
    unwraps<AgentModuleStrategyResp>(body);
    unwraps<AgentResp>(body);
    unwraps<AgentRuntime>(body);
    unwraps<AgentSkillResp>(body);
    unwraps<AgentsResp>(body);
    unwraps<BlockchainTokensResp>(body);
    unwraps<BlockchainsResp>(body);
    unwraps<DomainsResp>(body);
    unwraps<DuplicateAgentResp>(body);
    unwraps<InviteCodesResp>(body);
    unwraps<RuntimeResp>(body);
    unwraps<UserResp>(body);
    unwraps<UserUploadResp>(body);
    unwraps<VersionResp>(body);
    unwraps<WebSignInAuthResp>(body);
    try {
        APIManager::requireSuccess(body);
    } catch (const DecodingError&) {
    } catch (const APIError&) {
    }
    try {
        (void)VantuAPIManager::unwrap(body);
    } catch (const DecodingError&) {
    } catch (const APIError&) {
    }
    return 0;
}
