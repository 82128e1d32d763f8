#pragma once
// Anything a shot can hurt. Implementers are components, so an eng::Ref<IDamagable> finds them again
// (and reads null once they are destroyed).

namespace vorn {

struct AttackDef;

class IDamagable {
public:
    virtual ~IDamagable() = default;

    virtual void GetDamage(AttackDef& attackDef) = 0;
    // True makes the impact effect blood, false a bullet impact.
    virtual bool IsFlesh() = 0;

protected:
    IDamagable() = default;
    IDamagable(const IDamagable&) = default;
    IDamagable& operator=(const IDamagable&) = default;
};

}  // namespace vorn
